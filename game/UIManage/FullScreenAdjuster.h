#pragma once
// Switches a full-screen material between covering the screen and a small
// framed size ("_Width", "_Height": the hidden camera's interference picture).
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

class FullScreenAdjuster : public Behaviour {
public:
    MaterialPtr targetMaterial;

    void Awake() override;
    void SetWidthAndHeightToSpecificValues();
};
