/*
 * Turns the key names scripts write into KeyCode values and back. Letters, digits and function
 * keys are computed as an offset from the first code of their range, so A to Z, Alpha0 to Alpha9
 * and F1 to F12 must each stay consecutive in the enum. The remaining keys come from one table,
 * which both directions scan from the top.
 */
#include "engine/input/KeyCode.h"
#include <cctype>
#include <utility>

namespace {
struct NamedKey {
    const char* name;
    KeyCode key;
};
// Names scripts write; the first name of a key is the one KeyCodeName gives.
const NamedKey kNamedKeys[] = {
    {"Space", KeyCode::Space},
    {"Enter", KeyCode::Return},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Esc", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Delete", KeyCode::Delete},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Left", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"Right", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow},
    {"Up", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"Down", KeyCode::DownArrow},
    {"LeftShift", KeyCode::LeftShift},
    {"Shift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"Ctrl", KeyCode::LeftControl},
    {"Control", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"Alt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftCommand", KeyCode::LeftCommand},
    {"RightCommand", KeyCode::RightCommand},
    {"Minus", KeyCode::Minus},
    {"Equals", KeyCode::Equals},
    {"Comma", KeyCode::Comma},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
};

// The length check keeps "Left" from matching "LeftArrow". The casts matter because std::tolower
// is undefined for negative values, which bytes of non-ASCII text can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    // "d" becomes 'D' and gives KeyCode::A + 3. Other single characters fall through and end as
    // None, since the table has no name that short.
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        if (c == ' ') return KeyCode::Space;
    }
    if (name.size() == 6 && SameIgnoringCase(name.substr(0, 5), "Alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    // Names of two or three characters starting with F are decided here and never reach the table,
    // so a table entry of that shape would not be found. "F12" builds n = 1, then 12, and gives F1
    // + 11; "F0" and "F13" give None.
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return KeyCode::None;
            n = n * 10 + (name[i] - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return KeyCode::None;
    }
    for (const NamedKey& k : kNamedKeys)
        if (SameIgnoringCase(name, k.name)) return k.key;
    return KeyCode::None;
}

// The result reads back through KeyCodeFromName as the same key: Alpha7 gives "7", and Return
// gives "Enter", its first table entry. A key without a name gives "None".
std::string KeyCodeName(KeyCode key) {
    int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('A' + k - int(KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + k - int(KeyCode::Alpha0)));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(k - int(KeyCode::F1) + 1);
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key) return n.name;
    return "None";
}
