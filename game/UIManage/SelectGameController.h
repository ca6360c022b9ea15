#pragma once
// The level selection panel's entrance from below and its exit back down.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class RectTransform;

namespace UIManage {

class SelectGameController : public Behaviour {
public:
    Ref<RectTransform> selectGamePanel;

    void Start() override;
    void MoveToCenter();
    void MoveOut();

private:
    Tween _tween;
};

} // namespace UIManage
