#pragma once
// Templates: named factories that build a fresh object tree. A field that holds
// a template holds a Prefab; Instantiate makes a copy under a parent. Copies are
// named after the template with "(Clone)" after it.
//
//   Prefabs::Register("Prefabs/Vectory", BuildResultsPanel);
//   GameObject* panel = Prefabs::Instantiate("Prefabs/Vectory", canvas->transform());
#include <functional>
#include <string>

class GameObject;
class Transform;

struct Prefab {
    std::string name;
    std::function<GameObject*()> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

namespace Prefabs {
void Register(const std::string& path, std::function<GameObject*()> build);
// The template registered under a resource path; empty when there is none.
Prefab Load(const std::string& path);
// Copy of a template under parent; null (and an error line) when the path is unknown.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
} // namespace Prefabs

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
