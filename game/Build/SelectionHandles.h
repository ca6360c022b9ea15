#pragma once
// The three axis handles of the builder: arrows along x, y and z that stand on the
// selected object and drag it along one axis each (StickDragHandler). Hidden while
// nothing is selected; while one is dragged the fly camera stands still.
//
//   auto* handles = root->AddComponent<SelectionHandles>();
//   handles->manager = editor;   // handles->handles[i] made by the scene
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <array>

class DragAndDropManager;
class GameObject;
class StickDragHandler;

class SelectionHandles : public Behaviour {
public:
    Ref<DragAndDropManager> manager;
    std::array<Ref<StickDragHandler>, 3> handles; // x, y, z

    // After every Update, so it sees the handles' drags of this frame.
    void LateUpdate() override;

private:
    Ref<GameObject> _shown; // the object the handles were last set on
    bool _dragging = false;
};
