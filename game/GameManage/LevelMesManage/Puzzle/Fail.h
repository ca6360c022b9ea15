#pragma once
// A fall zone under a walkway: the first time the cat lands in it the fall is
// counted, which ends the level at once. Each zone counts one fall.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Level {
class LevelRequirements;
}

class Fail : public Behaviour {
public:
    Ref<GameObject> cat;                             // scene-set
    Ref<Level::LevelRequirements> levelRequirements; // scene-set
    bool isDrop = false;

    void OnTriggerEnter(Collider* other) override;
};
