#pragma once
// The small declarative helper the scene files are written with: place an object
// here, with this tag and layer, under that parent.
//
//   auto* table = Place("table", room, {1, 0.4f, 2}).Tag("High").Get();
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include <string>

class Placed {
public:
    explicit Placed(GameObject* go) : _go(go) {}
    Placed& Tag(const std::string& tag) {
        _go->tag = tag;
        return *this;
    }
    Placed& Layer(const std::string& layerName) {
        int layer = LayerMask::NameToLayer(layerName);
        if (layer >= 0) _go->layer = layer;
        return *this;
    }
    Placed& Euler(const Vector3& degrees) {
        _go->transform()->SetLocalEulerAngles(degrees);
        return *this;
    }
    Placed& Scale(const Vector3& scale) {
        _go->transform()->SetLocalScale(scale);
        return *this;
    }
    Placed& Active(bool active) {
        _go->SetActive(active);
        return *this;
    }
    template <typename T> T* Add() { return _go->AddComponent<T>(); }
    GameObject* Get() const { return _go; }
    Transform* transform() const { return _go->transform(); }
    operator GameObject*() const { return _go; }

private:
    GameObject* _go;
};

inline Placed Place(const std::string& name, GameObject* parent = nullptr,
                    const Vector3& localPosition = {}) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition(localPosition);
    return Placed(go);
}
