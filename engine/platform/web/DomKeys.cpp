/*
 * Maps the browser's name for a physical key to the engine's KeyCode. Letters, digits and function
 * keys are computed from the name, and the remaining keys are looked up in a table. An unknown
 * name gives KeyCode::None.
 */
#include "engine/platform/web/DomKeys.h"

namespace {
struct Named {
    std::string_view code;
    KeyCode key;
};
// Holds names that follow no pattern. The order does not matter to the result, since each name
// appears once. Both Enter keys map to Return, as in the desktop window.
constexpr Named Keys[] = {
    {"Space", KeyCode::Space},
    {"Enter", KeyCode::Return},
    {"NumpadEnter", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Delete", KeyCode::Delete},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"ArrowLeft", KeyCode::LeftArrow},
    {"ArrowRight", KeyCode::RightArrow},
    {"ArrowUp", KeyCode::UpArrow},
    {"ArrowDown", KeyCode::DownArrow},
    {"ShiftLeft", KeyCode::LeftShift},
    {"ShiftRight", KeyCode::RightShift},
    {"ControlLeft", KeyCode::LeftControl},
    {"ControlRight", KeyCode::RightControl},
    {"AltLeft", KeyCode::LeftAlt},
    {"AltRight", KeyCode::RightAlt},
    {"MetaLeft", KeyCode::LeftCommand},
    {"MetaRight", KeyCode::RightCommand},
    {"Minus", KeyCode::Minus},
    {"Equal", KeyCode::Equals},
    {"Comma", KeyCode::Comma},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
};
} // namespace

KeyCode KeyCodeFromDomCode(std::string_view code) {
    // The exact length keeps longer names that start alike from matching. The offset needs
    // KeyCode's letters to be consecutive: "KeyC" gives A + 2.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
    // Reads the one or two characters after F as a decimal number: "F11" gives 11 and so F1 + 10,
    // while "F13" is out of range and gives None.
    if ((code.size() == 2 || code.size() == 3) && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return KeyCode::None;
    }
    for (const Named& k : Keys)
        if (k.code == code) return k.key;
    return KeyCode::None;
}
