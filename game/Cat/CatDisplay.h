#pragma once
// The picture bubble above the cat's head: the behaviour states choose the picture
// when they are entered, and the bubble then blinks on its own (shown for
// showDuration, hidden for hideDuration, again and again) and follows the head's
// point on the screen.
//
//   catDisplay->TriggerEventStatus(1); // focusing picture, a fresh show/hide cycle
//
// TriggerEventStatus is virtual so that a test can stand in for the bubble.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include <vector>

class Camera;
class Canvas;
class Image;
class RectTransform;
class Transform;

namespace Cat {

class CatDisplay : public Behaviour {
public:
    Prefab uiTemplate;                   // the bubble; its first child carries the picture
    Ref<Transform> catHead;              // the point the bubble follows
    Ref<Canvas> canvas;                  // the screen canvas the bubble sits on
    float verticalOffset = 50.0f;        // canvas units above the head's screen point
    std::vector<SpritePtr> statusImages; // 0 idle, 1 focusing/playing, 2 listening/lost, 3 waiting
    float showDuration = 2.0f;           // seconds shown per cycle
    float hideDuration = 5.0f;           // seconds hidden per cycle
    Ref<Image> currentImage;             // the picture element inside the bubble
    Ref<RectTransform> uiElement;        // the bubble made from uiTemplate

    void ShowStatus(int imageIndex);                 // bubble visible with statusImages[imageIndex]
    void HideStatus();                               // bubble invisible
    virtual void TriggerEventStatus(int imageIndex); // restart the cycle with this picture

    void Awake() override;       // makes the bubble and starts the cycle
    void OnDestroy() override;   // the bubble goes with the cat
    void FixedUpdate() override; // records the head's position
    // Follows the head once a frame, after the frame's physics steps and camera
    // moves: placed in physics steps, the bubble hung where it was while the game
    // was paused (a start countdown) and a camera swooped in.
    void LateUpdate() override;

private:
    void PositionUIAboveHead(); // bubble to the head's screen point
    Routine AutoDisplayUI();    // the show/hide cycle

    Ref<Camera> mainCamera;       // projects the head
    RoutineHandle displayRoutine; // the running cycle, so it can be replaced
    Vector3 lastCatHeadPosition;  // recorded every physics step
    bool init = false;            // the bubble exists; until then every operation does nothing
};

} // namespace Cat
