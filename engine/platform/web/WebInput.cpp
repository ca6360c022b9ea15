#include "engine/platform/web/WebInput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/web/DomKeys.h"
#include "engine/platform/web/WebAutomation.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebClipboard.h"
#include "engine/platform/web/WebTextInput.h"
#include <emscripten/html5.h>

namespace {
const WebCanvas* canvas = nullptr;
bool gestured = false;

Vector2 ToPixels(long targetX, long targetY) {
    const float x = static_cast<float>(static_cast<double>(targetX) * canvas->scaleX());
    const float y = static_cast<float>(static_cast<double>(targetY) * canvas->scaleY());
    return {x, static_cast<float>(canvas->height()) - y};
}

// "a", "7" or "喵" rather than "Enter", "Shift" or "Process" (an input method at work).
bool IsOneCharacter(const char* key) {
    const auto first = static_cast<unsigned char>(key[0]);
    if (first < 0x20 || first == 0x7F) return false;
    int characters = 0;
    for (const char* c = key; *c; ++c)
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++characters;
    return characters == 1;
}

// Browsers keep audio suspended until the player does something; this runs
// inside the event handler, where resuming is allowed.
void OnGesture() {
    WebClipboard::OnUserGesture();
    WebTextInput::OnUserGesture();
    if (gestured) return;
    gestured = true;
    if (Engine::CurrentOrNull()) AudioMixer::Get().backend().Resume();
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!Engine::CurrentOrNull()) return EM_FALSE;
    Input& input = Input::Instance();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const int id = static_cast<int>(t.identifier) + 1;
        const Vector2 p = ToPixels(t.targetX, t.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            input.PointerDown(id, p);
            WebAutomation::CountPointerDown();
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            input.PointerMove(id, p);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            input.PointerUp(id, p);
            break;
        default:
            input.PointerCancel(id);
            break;
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHEND) OnGesture();
    // Taken: no scrolling, no pinch zoom, no emulated mouse events after the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!Engine::CurrentOrNull() || e->button != 0) return EM_FALSE;
    Input& input = Input::Instance();
    // The canvas fills the page, so page coordinates are canvas coordinates;
    // the release is heard on the window, where target coordinates differ.
    const Vector2 p = ToPixels(e->clientX, e->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        input.PointerDown(0, p);
        WebAutomation::CountPointerDown();
        OnGesture();
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        input.PointerUp(0, p);
        OnGesture();
        break;
    default:
        input.PointerMove(0, p);
        break;
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    // While the page's text box has the keyboard, typing belongs to it.
    if (!Engine::CurrentOrNull() || WebTextInput::hasKeyboard()) return EM_FALSE;
    Input& input = Input::Instance();
    const KeyCode key = KeyCodeFromDomCode(e->code);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        OnGesture();
        if (key != KeyCode::None) input.KeyDown(key);
        // A key that names one character types it; shortcuts with Ctrl or Cmd do not.
        if (IsOneCharacter(e->key) && !e->ctrlKey && !e->metaKey) input.TextInput(e->key);
        // Let the browser keep its own keys (reload, developer tools, paste).
        return key == KeyCode::Backspace || key == KeyCode::Tab || key == KeyCode::Space ||
               (key >= KeyCode::LeftArrow && key <= KeyCode::DownArrow);
    }
    if (key != KeyCode::None) input.KeyUp(key);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    if (Engine::CurrentOrNull()) Input::Instance().ReleaseAll();
    return EM_FALSE;
}
} // namespace

namespace WebInput {
void Install(const WebCanvas& target) {
    canvas = &target;
    const char* c = target.selector().c_str();
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(c, nullptr, EM_TRUE, OnMouse);
    // Released outside the canvas still counts as released.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnBlur);
}

bool hadUserGesture() {
    return gestured;
}
} // namespace WebInput
