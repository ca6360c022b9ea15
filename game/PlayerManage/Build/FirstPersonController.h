#pragma once
// The builder's flying body: the stick on the left walks it forward, back and
// sideways relative to where the camera looks, at one speed however far the stick
// is pushed; a finger dragged on the rest of the screen turns the camera. The
// camera follows the body; walls stop the body through its physics body.
//
//   FirstPersonController::Instance->isDragging   // a look gesture runs this frame
//
// Nothing moves or turns while the editor works on its palette or a panel
// (`dragAndDropManager->isBuild`); the body then keeps its last velocity.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Camera;
class DragAndDropManager;
class Joystick;
class Rigidbody;

class FirstPersonController : public Behaviour {
public:
    // The builder's body: the first one created; a second destroys its own object.
    static Ref<FirstPersonController> Instance;

    Ref<Joystick> joystick;
    float moveSpeed = 5.0f;
    float lookSpeed = 2.0f;        // declared, not read
    float flySpeed = 3.0f;         // declared, not read: lifting is UpAndDown's
    float touchSensitivity = 0.1f; // degrees of turn per pixel
    bool isDragging = false;
    Ref<Rigidbody> rb;
    Ref<DragAndDropManager> dragAndDropManager;

    // Stick deflections shorter than this stop the body.
    static constexpr float kDeadZone = 0.1f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float pitch() const { return _pitch; }
    float yaw() const { return _yaw; }
    bool isFlying() const { return _isFlying; }
    Camera* playerCamera() const { return _playerCamera.get(); }

private:
    void Move();
    void Look();

    Ref<Camera> _playerCamera;
    float _pitch = 0.0f; // positive looks down, within -90..90
    float _yaw = 0.0f;
    bool _isFlying = false;
};
