#pragma once
// On the cat of a walkway level: a fish (tagged "Star") that the cat touches is
// eaten and counted, the "Finish" ends the level. Once the level is over nothing
// more is counted. Without level rules to count into (a walkway played without a
// catalogue record), a fish or a finish the cat touches still vanishes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Level {
class LevelRequirements;
}

class PuzzleCat : public Behaviour {
public:
    Ref<Level::LevelRequirements> levelRequirements; // scene-set

    void OnTriggerEnter(Collider* other) override;

private:
    // False when there is nothing to count into, or no line to mark.
    bool Count(GameObject* thing);
};
