#pragma once
// A named node of a scene: a Transform, a list of components, a tag, a layer and
// an active flag. Objects are created into the scene being built (or the active
// scene) and owned by the engine until destroyed.
//
//   GameObject* box = GameObject::Create("box", room->transform());
//   box->tag = "High";
//   auto* mover = box->AddComponent<Mover>();
#include "engine/core/Component.h"
#include "engine/core/FilterField.h"
#include "engine/core/Transform.h"
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class Behaviour;
class Collider;

class Scene;

class GameObject : public Object {
public:
    template <typename TTransform = Transform>
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    // Active object by name, or by a path "root/child/leaf" from a root object.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string name;
    std::string tag = "Untagged";
    // Which queries see the object's colliders (and cameras draw it).
    FilterField<int> layer = 0;

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isDestroying() const { return _destroying; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    int RootIndex() const;

    // Moves whenever a component is added to or starts being destroyed on any
    // object: lists of components built from GetComponents stay valid until then.
    static uint64_t ComponentListStamp();

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    Component* AttachComponent(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    // Called when a component joins or starts being destroyed.
    void ComponentsChanged() const;
    // Each type asked for by GetComponent gets a number, the first time.
    static size_t NextLookupType();
    template <typename T> static size_t LookupType() {
        static const size_t type = NextLookupType();
        return type;
    }

    std::vector<std::unique_ptr<Component>> _components;
    // GetComponent's answers by type (the T* as void*, null when none), kept
    // until a component joins or starts being destroyed: the per-frame
    // lookups then cost no dynamic_cast.
    struct Lookup {
        size_t type;
        void* found;
    };
    mutable std::vector<Lookup> _lookups;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
};

// Destroys an object or component at the end of this frame (or after `delay`
// seconds of scaled time). Children go with their parent.
void Destroy(Object* target, float delay = 0.0f);
// Destroys at once, running OnDisable and OnDestroy now.
void DestroyImmediate(Object* target);
// Moves the root of this object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* target);
// All active objects' components of a type, in creation order.
std::vector<GameObject*> AllGameObjects(bool includeInactive);
// Every object the engine owns, destroyed ones included, in creation order.
const std::vector<std::unique_ptr<GameObject>>& EveryGameObject();

template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    // Walks the objects in place: a search that runs every frame allocates nothing.
    for (const auto& go : EveryGameObject())
        if (go && !go->isDestroying() && (includeInactive || go->activeInHierarchy()))
            if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects(includeInactive))
        for (T* c : go->GetComponents<T>())
            out.push_back(c);
    return out;
}

// --- templates

template <typename TTransform> GameObject* GameObject::Create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    auto* go = new GameObject(std::move(name), std::make_unique<TTransform>());
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

// Whether a component of type T keeps Behaviour's own trigger callbacks, which
// do nothing: looked up in T, each names Behaviour's declaration only when no
// class in between declares one. Anything else (an override, an overload, one
// out of reach, no such callback at all) counts as callbacks of its own.
template <typename T> constexpr bool KeepsBehaviourTriggerCallbacks() {
    using Callback = void (Behaviour::*)(Collider*);
    return requires {
        requires std::is_same_v<decltype(&T::OnTriggerEnter), Callback>;
        requires std::is_same_v<decltype(&T::OnTriggerStay), Callback>;
        requires std::is_same_v<decltype(&T::OnTriggerExit), Callback>;
    };
}

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one Transform, made with it");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // The object made is a T, so its trigger callbacks are T's.
    static_cast<Component*>(component.get())->_triggerCallbacks = !KeepsBehaviourTriggerCallbacks<T>();
    return static_cast<T*>(AttachComponent(std::move(component)));
}

template <typename T> T* GameObject::GetComponent() const {
    const size_t type = LookupType<T>();
    for (const Lookup& l : _lookups)
        if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : _components)
        if (!c->_destroying)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
    _lookups.push_back({type, static_cast<void*>(found)});
    return found;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (!c->_destroying)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform->children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (T* c : GetComponents<T>())
        out.push_back(c);
    for (Transform* child : _transform->children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
