#pragma once
// A desktop driver for trying out the cat's animation: it feeds the cat's body
// straight from its fields (and Space for a jump), without the cat's brain.
//
//   auto* driver = lab->AddComponent<inputSimulate>();
//   driver->catAnimation = cat->GetComponent<Cat::CatAnimation>();
//   driver->target = marker; driver->speed = 2;   // walk to the marker
//   driver->isSit = true;                          // and sit there
//
// A press of Space sets the body's posture to Jump for one frame; the next frame
// copies `_playerPosture` back.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <cstdint>

class GameObject;
namespace Cat {
class CatAnimation;
}

class inputSimulate : public Behaviour {
public:
    // The members of the body's posture (same values) and one more that selects none.
    enum class PlayerPosture : int32_t {
        Sleep = 0,
        Waitting = 1,
        Focusing = 2,
        Stand = 3,
        Jump = 4,
        JumpTo = 5,
        Midair = 6,
        Lost = 7,
        Play = 8,
        Listen = 9,
        PlayOnTar = 10,
    };

    Ref<Cat::CatAnimation> catAnimation;
    Ref<GameObject> target;
    float speed = 0.0f; // the speed class: 0 stand, 1 slow walk, 2 walk, 4 run
    Ref<GameObject> attentionObject;
    bool _isAttention = false;
    bool canJump = false;
    bool isWaitting = false;
    bool isPlaying = false;
    int a = 0; // the play animation
    bool isSit = false;
    bool isLying = false;
    PlayerPosture _playerPosture = PlayerPosture::Stand;

    void Start() override;
    void Update() override;

private:
    void InputSimulate();
    void Jump();
    void SwitchPos();
};
