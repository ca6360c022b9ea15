/*
 * Moves a target along one axis as a finger drags this handle. Update follows the first touch: a
 * ray that hits the handle starts the drag, Moved touches pass through DragTarget, and an ended or
 * cancelled touch stops it. A target must be set, and Start must have found a camera, before a
 * step can move anything.
 */
#include "game/Build/StickDragHandler.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

void StickDragHandler::Initialize(Transform* targetObject, axisPostion axis) {
    target = targetObject;
    myDirection = axis;
}

void StickDragHandler::Start() {
    _mainCamera = Camera::main();
    // A handle stands inside the object it moves: rays find it, but it must never
    // push a physics body out of its way.
    for (Collider* grip : gameObject()->GetComponentsInChildren<Collider>(true))
        grip->isTrigger = true;
}

void StickDragHandler::Update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    const Vector3 at(touch.position.x, touch.position.y, 0);
    switch (touch.phase) {
    case TouchPhase::Began: {
        const Camera* camera = _mainCamera.get();
        RaycastHit hit;
        if (camera && Physics::Raycast(camera->ScreenPointToRay(at), hit) && hit.collider &&
            hit.collider->gameObject() == gameObject()) {
            _isDrag = true;
            // The first drag step measures from this touch-down point.
            _mousePos = at;
        }
        break;
    }
    case TouchPhase::Moved:
        if (_isDrag) DragTarget(at);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        _isDrag = false;
        break;
    default:
        break;
    }
}

void StickDragHandler::DragTarget(const Vector3& touchPosition) {
    Transform* t = target.get();
    const Camera* camera = _mainCamera.get();
    if (!t || !camera) return;
    _screenSpace = camera->WorldToScreenPoint(t->position());
    const float depth = _screenSpace.z;
    // The offset runs from the finger's previous world point to the target, so adding the new
    // point moves the target by the finger's movement alone.
    _offset = t->position() - camera->ScreenToWorldPoint({_mousePos.x, _mousePos.y, depth});
    _curScreenSpace = {touchPosition.x, touchPosition.y, depth};
    _curPosition = camera->ScreenToWorldPoint(_curScreenSpace) + _offset;
    Vector3 p = t->position();
    switch (myDirection) {
    case axisPostion::x_dir:
        p.x = _curPosition.x;
        break;
    case axisPostion::y_dir:
        p.y = _curPosition.y;
        break;
    case axisPostion::z_dir:
        p.z = _curPosition.z;
        break;
    }
    t->SetPosition(p);
    // Kept for the next step; otherwise the same movement would be added again.
    _mousePos = touchPosition;
    transform()->SetPosition(p);
}
