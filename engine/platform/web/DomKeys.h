#pragma once
// The page's key names (KeyboardEvent.code: "KeyA", "Digit7", "ArrowLeft",
// "ShiftRight", ...) as engine key codes. `code` names the physical key, so
// the developer shortcuts work whatever the keyboard layout or input method.
#include "engine/input/KeyCode.h"
#include <string_view>

KeyCode KeyCodeFromDomCode(std::string_view code);
