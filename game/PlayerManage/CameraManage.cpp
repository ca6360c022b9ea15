#include "game/PlayerManage/CameraManage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/Audio/SoundEffectInterface.h"
#include "game/PlayerManage/PlayerManage.h"
#include <algorithm>

namespace player {

Ref<CameraManage> CameraManage::Instance;

namespace {
constexpr float kStickReach = 0.8f; // how far one full deflection turns the aim, and the limit
constexpr float kStickDeadZone = 0.001f;
constexpr float kLaserRange = 100.0f;
constexpr float kDotAhead = 10.0f; // a camera switch puts the dot this far ahead
constexpr int kSoundCameraSwitch = 1;
constexpr int kSoundLaserOn = 2;
constexpr int kSoundLaserOff = 3;

void PlaySound(int effect) {
    if (Audio::SoundEffectInterface* sounds = Audio::SoundEffectInterface::Instance.get())
        sounds->Play(effect);
}
} // namespace

void CameraManage::Awake() {
    Instance = this;
    if (!cam) cam = Camera::main(); // a scene may hand over its camera
    _player = FindObjectOfType<PlayerManage>();
    Time::targetFrameRate = 60;
}

void CameraManage::Start() {
    if (GameObject* dot = redDot.get()) targetPosition = dot->transform()->position();
    _cameraIndex = 0;
    if (cameras.empty()) {
        // Nothing to look through: the dot stays where the scene put it.
        Log::Error("CameraManage: the scene has no camera positions.");
        return;
    }
    currentCam = cameras[0];
    RefashCam();
}

void CameraManage::Update() {
    if (joystick) DotMove();
}

void CameraManage::DotMove() {
    Joystick* stick = joystick.get();
    Camera* camera = cam.get();
    if (!stick || !camera) return;
    const float h = stick->Horizontal();
    const float v = stick->Vertical();
    const float ox = Mathf::Clamp(lstMoveCache.x + kStickReach * h, -kStickReach, kStickReach);
    const float oy = Mathf::Clamp(lstMoveCache.y + kStickReach * v, -kStickReach, kStickReach);
    Transform* view = camera->transform();
    if (Mathf::Abs(h) > kStickDeadZone || Mathf::Abs(v) > kStickDeadZone) {
        moveCache = {ox, oy};
        adjustedDirection = view->forward() + ox * view->right() + oy * view->up();
    } else {
        lstMoveCache = moveCache;
    }

    // Until the first gesture (or the laser being switched on) there is no aim yet:
    // the dot stays where the scene put it instead of collapsing into the camera.
    if (adjustedDirection.sqrMagnitude() < 1e-12f) return;
    const Vector3 origin = view->position();
    const Vector3 direction = adjustedDirection.normalized();
    RaycastHit hit;
    const uint32_t laserMask = ~LayerMask::GetMask({"Dot", "SP2Wall"});
    if (Physics::Raycast(origin, direction, hit, kLaserRange, laserMask)) {
        Transform* surface = hit.transform();
        // The cat's legs move under the dot all the time; they neither make nor
        // break "on the cat".
        if (surface && !surface->gameObject()->CompareTag("catLeg"))
            isDotInCat = surface->root()->gameObject()->CompareTag("block");
        targetPosition = hit.point;
    } else {
        isDotInCat = false;
        targetPosition = origin + direction * kLaserRange;
    }
    if (GameObject* dot = redDot.get()) dot->transform()->SetPosition(targetPosition);
}

bool CameraManage::GetDot() const {
    GameObject* dot = redDot.get();
    return dot && dot->activeSelf();
}

void CameraManage::SetDot(bool open) {
    PlaySound(GetDot() ? kSoundLaserOff : kSoundLaserOn);
    ApplyLaser(open);
}

void CameraManage::ApplyLaser(bool open) {
    GameObject* dot = redDot.get();
    const bool wasShown = GetDot();
    if (dot) dot->SetActive(open);
    if (Joystick* stick = joystick.get()) stick->gameObject()->SetActive(open);
    if (!wasShown) {
        // The aim restarts straight ahead; the remembered offsets apply again at
        // the next gesture.
        if (Camera* main = Camera::main())
            adjustedDirection = main->transform()->forward();
        else if (Camera* camera = cam.get())
            adjustedDirection = camera->transform()->forward();
    }
}

void CameraManage::SwitchTo(int index) {
    _cameraIndex = index;
    PlaySound(kSoundCameraSwitch);
    currentCam = cameras[static_cast<size_t>(_cameraIndex)];
    RefashCam();
    RefashDot();
    // The laser's state is applied again for the new view, silently: its on or
    // off sound would cut the switch's own click in the same frame.
    ApplyLaser(GetDot());
}

bool CameraManage::IsJammed(const GameObject* position) const {
    for (const Ref<GameObject>& j : jammed)
        if (position && j.get() == position) return true;
    return false;
}

void CameraManage::ChangeTargetNext() {
    if (cameras.empty()) return;
    const int count = static_cast<int>(cameras.size());
    SwitchTo(_cameraIndex < count - 1 ? _cameraIndex + 1 : 0);
}

void CameraManage::ChangeTargetBefore() {
    if (cameras.empty()) return;
    const int count = static_cast<int>(cameras.size());
    SwitchTo(_cameraIndex <= 0 ? count - 1 : std::min(_cameraIndex - 1, count - 1));
}

void CameraManage::RefashCam() {
    GameObject* position = currentCam.get();
    Camera* camera = cam.get();
    if (!position || !camera) return;
    camera->transform()->SetPositionAndRotation(position->transform()->position(),
                                                position->transform()->rotation());
}

void CameraManage::RefashDot() {
    GameObject* position = currentCam.get();
    GameObject* dot = redDot.get();
    if (!position || !dot) return;
    const Vector3 p = position->transform()->position();
    const Vector3 f = position->transform()->forward();
    Transform* dotTransform = dot->transform();
    dotTransform->SetPosition({p.x + kDotAhead * f.x, dotTransform->position().y, p.z + kDotAhead * f.z});
}

} // namespace player
