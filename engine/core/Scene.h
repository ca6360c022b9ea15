#pragma once
#include <functional>
#include <string>
#include <vector>

class GameObject;

// One loaded scene: a name and its root objects in order. The engine keeps the
// active scene and one more scene, "DontDestroyOnLoad", for survivors.
class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    std::string name;
    const std::vector<GameObject*>& GetRootGameObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class GameObject;
    friend class Engine;
    std::vector<GameObject*> _roots;
};

using SceneBuilder = std::function<void(Scene&)>;
