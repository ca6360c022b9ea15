#pragma once
// Scenes are registered by name as builder functions; loads asked for during a
// frame take effect at its end.
#include "engine/core/Scene.h"
#include <string>
#include <vector>

namespace SceneManager {
void RegisterScene(const std::string& name, SceneBuilder builder);
bool IsRegistered(const std::string& name);
std::vector<std::string> RegisteredScenes();
// Asks for `name` to replace the active scene at the end of this frame. An
// unregistered name logs an error and changes nothing.
void LoadScene(const std::string& name);
// True from a LoadScene call until the load happens at the end of the frame: the
// active scene is on its way out, and what it still runs must not change the
// state it hands over.
bool LoadPending();
Scene& GetActiveScene();
} // namespace SceneManager
