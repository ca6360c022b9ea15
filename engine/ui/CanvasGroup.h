#pragma once
// Fades and switches off a whole panel: alpha multiplies the drawing colour of
// everything below; without interactable no control below takes input; without
// blocksRaycasts the pointer looks through everything below.
#include "engine/core/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
