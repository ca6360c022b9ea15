#pragma once
// A scene's choice of music: 0 the menus' pair, anything else the levels' pair.
// A scene that wants the pair already playing keeps the track without a break.
#include "engine/core/Behaviour.h"

class MusicController : public Behaviour {
public:
    int state = 0;

    void Start() override;
};
