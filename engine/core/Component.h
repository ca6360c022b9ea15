#pragma once
// A component is a piece of behaviour or data attached to a GameObject. The
// engine calls Awake once when the object first becomes active (after the whole
// scene or template it belongs to has been built, so fields set by the builder
// are in place), OnEnable/OnDisable whenever the component starts or stops being
// both enabled and active in the hierarchy, and OnDestroy when it goes away.
// Per-frame callbacks live on Behaviour.
#include "engine/core/Ref.h"
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy: the state in
    // which it receives callbacks.
    bool isActiveAndEnabled() const { return _live; }
    // Being destroyed: lookups such as GetComponent no longer see it.
    bool isDestroying() const { return _destroying; }
    // A Behaviour (known without a dynamic_cast, for the per-frame paths).
    bool isBehaviour() const { return _isBehaviour; }
    // Whether its trigger callbacks may do anything: false for a behaviour of
    // a type that keeps Behaviour's own, which do nothing (see AddComponent).
    bool hasTriggerCallbacks() const { return _triggerCallbacks; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    explicit Component(bool isBehaviour) : _isBehaviour(isBehaviour) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false; // OnEnable delivered without a matching OnDisable
    bool _destroying = false;
    const bool _isBehaviour = false;
    bool _triggerCallbacks = true;
};
