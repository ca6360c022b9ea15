#pragma once
// The developer reset keys (D) of the desktop build. A key typed into a text
// field is text, not a command: a level name with a "d" in it must not wipe saves.
#include "engine/input/KeyCode.h"

namespace DeveloperKeys {
bool Pressed(KeyCode key);  // went down this frame, outside text entry
bool Released(KeyCode key); // came up this frame, outside text entry
} // namespace DeveloperKeys
