#pragma once
// The service that owns and advances every tween, once per frame after Update and
// the routines (see Tween.h for the rules a tween follows).
#include "engine/core/EngineService.h"
#include <memory>
#include <vector>

struct TweenCore;
class Object;

class TweenManager : public EngineService {
public:
    void AfterUpdate() override;

    void Add(std::shared_ptr<TweenCore> tween);
    int KillAll(Object* target, bool complete);
    int activeCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};
