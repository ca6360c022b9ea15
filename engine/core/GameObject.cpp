/*
 * Keeps each object's component list, active state and place in a scene consistent, and forwards
 * lifetime and coroutine requests to the current engine. Changes to a component's enabled flag, an
 * object's own flag or its parent end in Engine::RefreshActivation for the components concerned,
 * with activation flowing down from parent to children. Lookups walk the engine's object list in
 * order. Nearly all of it needs a current engine, even construction.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include <algorithm>

GameObject::GameObject(std::string objectName, std::unique_ptr<Transform> transform)
    : name(std::move(objectName)) {
    // The raw pointer is taken before the move below empties the unique_ptr. The transform skips
    // AttachComponent, so it is marked awoken and live here by hand.
    _transform = transform.get();
    _transform->_gameObject = this;
    _transform->_awoken = true;
    _transform->_live = true;
    _components.push_back(std::move(transform));
    Engine::Current().Adopt(this);
}

GameObject::~GameObject() = default;

namespace {
uint64_t gComponentListStamp = 1;
}

uint64_t GameObject::ComponentListStamp() {
    return gComponentListStamp;
}

void GameObject::ComponentsChanged() const {
    ++gComponentListStamp;
    // Cached misses must go too: a null stored for a type would otherwise hide a component of that
    // type added later.
    _lookups.clear();
}

size_t GameObject::NextLookupType() {
    static size_t next = 0;
    return next++;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    ComponentsChanged();
    // The back pointer and the list entry must be in place before OnComponentAdded, so that the
    // engine sees a component that already belongs to its object.
    c->_gameObject = this;
    _components.push_back(std::move(component));
    Engine::Current().OnComponentAdded(c);
    return c;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = _transform->parent();
    const bool active = _activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
    // Stops the walk where nothing changes: under a parent being switched off, a child already off
    // by its own flag is left alone, and so is its whole subtree.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    Engine& engine = Engine::Current();
    // By index, as a callback may add a component and make the vector reallocate.
    for (size_t i = 0; i < _components.size(); ++i)
        engine.RefreshActivation(_components[i].get());
    // The children as they were, on one stack shared by the whole walk (a
    // callback may move them meanwhile): each level works above its caller's
    // entries, so a steady frame's activations allocate nothing.
    static std::vector<Transform*> pending;
    // With three children, the outermost call uses entries 0 to 2; a child with two of its own
    // uses 3 and 4, then shrinks the stack back to 3. Entries are read by index because nested
    // calls can reallocate it.
    const size_t base = pending.size();
    pending.insert(pending.end(), _transform->children().begin(), _transform->children().end());
    struct Pop {
        size_t base;
        ~Pop() { pending.resize(base); }
    } pop{base};
    const size_t end = pending.size();
    for (size_t i = base; i < end; ++i)
        if (pending[i]->IsAlive()) pending[i]->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    Transform* parent = _transform->parent();
    // An object that loses its parent stays in the scene it was in.
    Scene* newScene = parent ? parent->gameObject()->_scene : _scene;
    if (_scene) {
        auto& roots = _scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    // A root is removed and appended again, so it ends up last among the roots.
    if (!parent && newScene) newScene->_roots.push_back(this);
    if (newScene != _scene) {
        // The whole subtree must follow, since each object stores its own scene pointer.
        std::vector<Transform*> stack{_transform};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->_scene = newScene;
            for (Transform* c : t->children())
                stack.push_back(c);
        }
    }
    RefreshActiveInHierarchy();
}

int GameObject::RootIndex() const {
    if (!_scene) return 0;
    auto it = std::find(_scene->_roots.begin(), _scene->_roots.end(), this);
    // For an object that is not a root, this is the number of roots.
    return static_cast<int>(it - _scene->_roots.begin());
}

const std::vector<std::unique_ptr<GameObject>>& EveryGameObject() {
    return Engine::Current().objects();
}

std::vector<GameObject*> AllGameObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (const auto& go : Engine::Current().objects())
        if (go && !go->isDestroying() && (includeInactive || go->activeInHierarchy()))
            out.push_back(go.get());
    return out;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& go : Engine::Current().objects())
            if (go && !go->_destroying && go->_activeInHierarchy && go->name == nameOrPath) return go.get();
        return nullptr;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    // "room/door/handle" splits into the root "room" and the path "door/handle". If one root of
    // that name has no active match, the search goes on to the next.
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (const auto& go : Engine::Current().objects()) {
        if (!go || go->_destroying || go->_transform->parent() || go->name != rootName) continue;
        Transform* found = go->_transform->Find(rest);
        if (found && found->gameObject()->_activeInHierarchy) return found->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (const auto& go : Engine::Current().objects())
        if (go && !go->_destroying && go->_activeInHierarchy && go->tag == t) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (const auto& go : Engine::Current().objects())
        if (go && !go->_destroying && go->_activeInHierarchy && go->tag == t) out.push_back(go.get());
    return out;
}

void Destroy(Object* target, float delay) {
    Engine::Current().DestroyLater(target, delay);
}
void DestroyImmediate(Object* target) {
    Engine::Current().DestroyNow(target);
}
void DontDestroyOnLoad(GameObject* target) {
    Engine::Current().MakePersistent(target);
}

// --- Component

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    // Needs an attached component, unlike transform() and CompareTag, which cope with a missing
    // object.
    return _gameObject->name;
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject && _gameObject->tag == tag;
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // While detached, only the flag is stored.
    if (_gameObject) Engine::Current().RefreshActivation(this);
}

// --- Behaviour

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    Engine::Current().StopRoutine(this, handle);
}

void Behaviour::StopAllCoroutines() {
    Engine::Current().StopRoutines(this);
}
