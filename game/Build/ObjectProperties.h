#pragma once
// The builder's record of one placed object: which palette template it came from, its
// scale factor and whether the cat should care about it. The exporter takes the
// index, the scale factor and the interest flag from here, everything else from the
// scene object itself.
//
//   ObjectProperties record(copy, 1.0f, paletteIndex, false);
//   copy->transform()->SetLocalScale(record.OriginalScale() * record.ScaleFactor);
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class ObjectProperties {
public:
    // OriginalScale is the object's local scale now, so that later scale factors
    // always apply to the template's own scale, never to an already scaled one.
    ObjectProperties(GameObject* sceneObject, float scaleFactor, int index, bool isInterested);

    // Null once the placed object has been destroyed.
    GameObject* SceneObject() const { return _sceneObject.get(); }
    int index() const { return _index; }
    const Vector3& OriginalScale() const { return _originalScale; }

    float ScaleFactor;
    bool isInterested;

private:
    Ref<GameObject> _sceneObject;
    int _index;
    Vector3 _originalScale;
};
