#pragma once
// An axis handle in the room: a finger that goes down on the handle and moves drags
// the target along the handle's one axis, following the finger's movement in the
// world at the target's depth; the handle stays on the target.
//
//   handle->Initialize(selected->transform(), StickDragHandler::axisPostion::x_dir);
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Camera;
class Transform;

class StickDragHandler : public Behaviour {
public:
    enum class axisPostion { x_dir = 0, y_dir = 1, z_dir = 2 };

    axisPostion myDirection = axisPostion::x_dir;
    Ref<Transform> target;

    void Initialize(Transform* targetObject, axisPostion axis);
    // One drag step to the touch position (screen pixels, z 0).
    void DragTarget(const Vector3& touchPosition);

    void Start() override;
    void Update() override;

    bool isDrag() const { return _isDrag; }

private:
    bool _isDrag = false;
    Vector3 _mousePos;
    Vector3 _screenSpace;
    Vector3 _curScreenSpace;
    Vector3 _offset;
    Vector3 _curPosition;
    Ref<Camera> _mainCamera;
};
