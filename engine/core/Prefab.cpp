/*
 * Keeps factories in a map by path and turns them into named, parented object trees. Instantiating
 * by path goes through Load and then the global Instantiate, which does the building.
 */
#include "engine/core/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <map>

namespace {
std::map<std::string, std::function<GameObject*()>>& Registry() {
    static std::map<std::string, std::function<GameObject*()>> registry;
    return registry;
}
} // namespace

namespace Prefabs {
void Register(const std::string& path, std::function<GameObject*()> build) {
    // Registering a path again replaces its factory; a Prefab loaded earlier keeps its own copy of
    // the old one.
    Registry()[path] = std::move(build);
}

Prefab Load(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return {};
    // The copy's name is the last part of the resource path, as a file's would be.
    size_t slash = path.rfind('/');
    // "Prefabs/Vectory" gives "Vectory"; a path without a slash is used whole.
    return Prefab{slash == std::string::npos ? path : path.substr(slash + 1), it->second};
}

GameObject* Instantiate(const std::string& path, Transform* parent) {
    Prefab prefab = Load(path);
    if (!prefab) {
        Log::Error(Str("Template '", path, "' does not exist."));
        return nullptr;
    }
    return ::Instantiate(prefab, parent);
}
} // namespace Prefabs

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate was given an empty template.");
        return nullptr;
    }
    // Lives until the return, so building, naming and parenting all happen inside it.
    ConstructionScope scope;
    GameObject* go = prefab.build();
    if (!go) return nullptr;
    // A template without a name leaves the name the factory gave.
    if (!prefab.name.empty()) go->name = prefab.name;
    go->name += "(Clone)";
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}
