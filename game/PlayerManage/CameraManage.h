#pragma once
// The player's hand in a level: the red laser dot, the level's fixed camera
// positions and the one rendering camera moved between them. Every frame the stick
// turns the aim relative to the active camera, a ray is cast along it, and the dot
// goes where the ray lands. Each gesture moves the aim from where the previous one
// left it, so releasing the stick leaves the dot in place.
//
//   player::CameraManage::Instance->ChangeTargetNext(); // HUD's next-camera button
//   manage->SetDot(!manage->GetDot());                  // HUD's laser button
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include <vector>

class Camera;
class GameObject;
class Joystick;

namespace player {

class PlayerManage;

class CameraManage : public Behaviour {
public:
    static Ref<CameraManage> Instance; // the scene's instance; the newest wins

    bool isDotInCat = false;    // the dot's last surface belongs to a hierarchy topped by "block"
    Ref<Joystick> joystick;     // the aiming stick, handed over by the HUD; none keeps the dot still
    Ref<GameObject> redDot;     // the laser dot; its active flag is the laser's on/off
    Ref<Camera> cam;            // the rendering camera, moved to the active position; none: the main one
    Ref<GameObject> currentCam; // the active camera position
    std::vector<Ref<GameObject>> cameras; // the level's camera positions, in switching order
    // Positions whose picture is jammed (a hidden camera not yet found): the player sees
    // nothing through them, though the buttons still switch to them.
    std::vector<Ref<GameObject>> jammed;
    float lerpSpeed = 5.0f; // declared, not read

    void ChangeTargetNext();   // next camera position, wrapping to the first
    void ChangeTargetBefore(); // previous camera position, wrapping to the last
    void SetDot(bool open);    // laser (dot and stick) on or off, with its sound
    bool GetDot() const;       // whether the dot is shown
    void RefashDot();          // the dot 10 in front of the active position, at its own height
    void DotMove();            // the per-frame aiming step

    // The aim's offsets along the camera's right and up axes: of the gesture under
    // way, and the one kept from the last gesture that the next one starts from.
    Vector2 gestureOffset() const { return moveCache; }
    Vector2 restingOffset() const { return lstMoveCache; }
    int cameraIndex() const { return _cameraIndex; }
    bool IsJammed(const GameObject* position) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RefashCam(); // the rendering camera to the active position
    void SwitchTo(int index);
    // Shows or hides the dot and the stick without a sound; switched on, the aim
    // restarts along the camera's forward axis.
    void ApplyLaser(bool open);

    float _rotationSpeed = 0.0f; // declared, not read
    int _cameraIndex = 0;
    Vector3 targetPosition;    // where the dot was put last
    Vector3 adjustedDirection; // the aim, in world axes, not normalised
    Ref<PlayerManage> _player; // looked up at creation, otherwise unused
    Vector2 lstMoveCache;      // offset kept from the end of the last gesture
    Vector2 moveCache;         // offset of the current gesture
};

} // namespace player
