/*
 * Feeds physical key names, as a browser reports them in KeyboardEvent.code, to KeyCodeFromDomCode
 * and compares the KeyCode it returns. One table holds names that must map to a key, the other
 * list holds names that must give KeyCode::None.
 */
#include "engine/platform/web/DomKeys.h"
#include <gtest/gtest.h>

TEST(DomKeysTest, PageKeyNamesBecomeEngineKeys) {
    struct Case {
        const char* code;
        KeyCode key;
    };
    // Families are sampled at both ends, such as Digit0 and Digit9 or F1 and F12, so a wrong
    // offset shows. Enter and NumpadEnter share KeyCode::Return, so the mapping cannot be
    // reversed.
    const Case cases[] = {
        {"KeyA", KeyCode::A},
        {"KeyD", KeyCode::D},
        {"KeyZ", KeyCode::Z},
        {"Digit0", KeyCode::Alpha0},
        {"Digit9", KeyCode::Alpha9},
        {"F1", KeyCode::F1},
        {"F11", KeyCode::F11},
        {"F12", KeyCode::F12},
        {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},
        {"Escape", KeyCode::Escape},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl},
        {"MetaLeft", KeyCode::LeftCommand},
        {"Equal", KeyCode::Equals},
        {"Slash", KeyCode::Slash},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromDomCode(c.code), c.key) << c.code;
}

TEST(DomKeysTest, NamesThatOnlyLookAlikeAreUnknown) {
    // Lower case, out-of-range function keys, the names of characters (KeyboardEvent.key)
    // instead of keys, and an input method's "Process" are no keys of ours.
    for (const char* code :
         {"keya", "KeyAA", "Key1", "Digit", "DigitX", "F0", "F13", "F1a", "F", "a", "Process", ""})
        EXPECT_EQ(KeyCodeFromDomCode(code), KeyCode::None) << '"' << code << '"';
}
