/*
 * Queues pointer, key and text events as they arrive and folds them once per frame into the state
 * that the static queries read. The feeding calls only append to the queue; FrameBegin clears the
 * one-frame flags, hands the queued events in order to Apply, then rebuilds the touch list. A
 * press and a release of the same pointer or key are kept in separate frames by leaving the later
 * event queued, so a quick tap is still seen; ReleaseAll alone does not wait.
 */
#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/Utf8.h"
#include <algorithm>

namespace {
// Typed text keeps printable characters and line feeds; the editing keys reach
// text fields as key presses, so a stray control byte cannot act as one.
std::string CleanTyped(std::string_view utf8) {
    std::string out;
    for (char32_t c : Utf8::Decode(utf8)) {
        // Dropping the carriage return turns a CR LF pair into one line feed: "a\r\nb" comes out
        // as "a\nb". Tabs pass the test below as well.
        if (c == U'\r') continue;
        if ((c < 0x20 && c != U'\n' && c != U'\t') || c == 0x7F) continue;
        Utf8::Append(out, c);
    }
    return out;
}
} // namespace

Input& Input::Instance() {
    return Engine::Current().Service<Input>();
}

// --- queries

bool Input::GetKey(KeyCode key) {
    return Instance().KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    // Index 0 stands for no usable key, so such a key reads as not pressed.
    size_t i = KeyIndex(key);
    return i && Instance()._down[i];
}
bool Input::GetKeyUp(KeyCode key) {
    size_t i = KeyIndex(key);
    return i && Instance()._up[i];
}
bool Input::anyKey() {
    // A held primary pointer counts as a key here, so a touch alone makes this true.
    const Input& in = Instance();
    return std::any_of(in._held.begin(), in._held.end(), [](bool b) { return b; }) || in._primaryId != -1;
}
bool Input::anyKeyDown() {
    const Input& in = Instance();
    return std::any_of(in._down.begin(), in._down.end(), [](bool b) { return b; }) || in._primaryDown;
}
int Input::touchCount() {
    return static_cast<int>(Instance()._touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = Instance()._touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return Instance()._touches;
}
Vector2 Input::mousePosition() {
    return Instance()._mousePosition;
}
bool Input::GetMouseButton(int button) {
    // Button 0 is the primary pointer, whether mouse or finger; other buttons read as up.
    return button == 0 && Instance()._primaryId != -1;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Instance()._primaryDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Instance()._primaryUp;
}
// The reference is to live state: the next FrameBegin empties the string and refills it.
const std::string& Input::inputString() {
    return Instance()._typed;
}
int Input::primaryPointerId() {
    return Instance()._primaryId;
}

// --- feeding

void Input::PointerDown(int pointerId, Vector2 p) {
    _queue.push_back({EventKind::Down, pointerId, p, KeyCode::None, {}});
}
void Input::PointerMove(int pointerId, Vector2 p) {
    _queue.push_back({EventKind::Move, pointerId, p, KeyCode::None, {}});
}
void Input::PointerUp(int pointerId, Vector2 p) {
    _queue.push_back({EventKind::Up, pointerId, p, KeyCode::None, {}});
}
void Input::PointerCancel(int pointerId) {
    _queue.push_back({EventKind::Cancel, pointerId, {}, KeyCode::None, {}});
}
void Input::KeyDown(KeyCode key) {
    // Keys with index 0 are dropped here, so Apply can index the key arrays without testing again.
    if (KeyIndex(key)) _queue.push_back({EventKind::KeyDown, 0, {}, key, {}});
}
void Input::KeyUp(KeyCode key) {
    if (KeyIndex(key)) _queue.push_back({EventKind::KeyUp, 0, {}, key, {}});
}
void Input::TextInput(std::string_view utf8) {
    std::string text = CleanTyped(utf8);
    if (!text.empty()) _queue.push_back({EventKind::Text, 0, {}, KeyCode::None, std::move(text)});
}
void Input::ReleaseAll() {
    _queue.push_back({EventKind::ReleaseAll, 0, {}, KeyCode::None, {}});
}

// --- folding

Input::Pointer* Input::FindPointer(int id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// Returns false when the event must wait for the next frame. It has to refuse before touching any
// state, because the same event is applied again later.
bool Input::Apply(const Event& e) {
    auto changed = [this](int id) {
        return std::find(_changedThisFrame.begin(), _changedThisFrame.end(), id) != _changedThisFrame.end();
    };
    switch (e.kind) {
    case EventKind::Down: {
        Pointer* p = FindPointer(e.id);
        if (p && p->down) { // a second press of a held pointer is only a move
            Apply({EventKind::Move, e.id, e.position, KeyCode::None, {}});
            return true;
        }
        // The pointer was released this frame, and a new press would overwrite its Ended or
        // Canceled phase. Down, Up, Down queued together therefore take three frames.
        if (changed(e.id)) return false;
        if (!p) {
            _pointers.push_back({});
            p = &_pointers.back();
            p->id = e.id;
        }
        p->position = e.position;
        p->delta = {};
        p->phase = TouchPhase::Began;
        p->down = true;
        p->hovering = false;
        p->downOrder = ++_downCounter;
        p->pressPosition = e.position;
        _changedThisFrame.push_back(e.id);
        // Only a press makes a pointer primary: when the primary lifts, fingers still held do not
        // take over, and the next press does.
        if (_primaryId == -1) {
            _primaryId = e.id;
            _primaryDown = true;
        }
        if (_primaryId == e.id) _mousePosition = e.position;
        return true;
    }
    case EventKind::Move: {
        Pointer* p = FindPointer(e.id);
        if (p && p->down) {
            // Deltas add up over the frame: moves from x 10 to 13 and then 18 give 8.
            p->delta += e.position - p->position;
            p->position = e.position;
            // Began outlasts moves in the same frame, so the press is not hidden from readers of
            // the phase.
            if (p->phase != TouchPhase::Began) p->phase = TouchPhase::Moved;
            if (_primaryId == e.id) _mousePosition = e.position;
            return true;
        }
        if (p && changed(e.id)) return false; // a hover right after a release: next frame
        if (!p) {
            _pointers.push_back({});
            p = &_pointers.back();
            p->id = e.id;
            // Starting a newly seen pointer at the event's position makes its first delta zero.
            p->position = e.position;
        }
        p->delta += e.position - p->position;
        p->position = e.position;
        p->phase = TouchPhase::Stationary;
        p->hovering = true;
        if (_primaryId == -1) _mousePosition = e.position;
        return true;
    }
    case EventKind::Up:
    case EventKind::Cancel: {
        Pointer* p = FindPointer(e.id);
        if (!p || !p->down) return true; // a release without a press: nothing to end
        if (changed(e.id)) return false;
        // A cancel carries no position, so the last known one stands.
        if (e.kind == EventKind::Up) {
            p->delta += e.position - p->position;
            p->position = e.position;
        }
        p->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        p->down = false;
        _changedThisFrame.push_back(e.id);
        if (_primaryId == e.id) {
            _primaryId = -1;
            _primaryUp = true;
            _mousePosition = p->position;
        }
        return true;
    }
    case EventKind::KeyDown: {
        size_t k = KeyIndex(e.key);
        // A repeat types its character again but sets no down flag, so holding Backspace gives one
        // GetKeyDown and several '\b'.
        if (_held[k]) { // key repeat
            if (e.key == KeyCode::Backspace) _typed += '\b';
            if (e.key == KeyCode::Return) _typed += '\n';
            return true;
        }
        if (_down[k] || _up[k]) return false;
        _held[k] = true;
        ++_heldCount;
        _down[k] = true;
        if (e.key == KeyCode::Backspace) _typed += '\b';
        if (e.key == KeyCode::Return) _typed += '\n';
        return true;
    }
    case EventKind::KeyUp: {
        size_t k = KeyIndex(e.key);
        if (!_held[k]) return true;
        // The release waits, so GetKey is still true in the frame that reports GetKeyDown.
        if (_down[k]) return false;
        _held[k] = false;
        --_heldCount;
        _up[k] = true;
        return true;
    }
    case EventKind::Text:
        _typed += e.text;
        return true;
    case EventKind::ReleaseAll:
        // A key pressed earlier in this same frame ends up with both its down and up flags set.
        for (size_t k = 1; k < _held.size(); ++k)
            if (_held[k]) {
                _held[k] = false;
                _up[k] = true;
            }
        _heldCount = 0;
        for (Pointer& p : _pointers)
            if (p.down) {
                p.down = false;
                p.phase = TouchPhase::Canceled;
                // Listing the id makes a new press of this pointer wait, so that Canceled is seen
                // for a frame.
                _changedThisFrame.push_back(p.id);
            }
        if (_primaryId != -1) {
            _primaryId = -1;
            _primaryUp = true;
        }
        return true;
    }
    return true;
}

// Held keys, held pointers and the primary id carry over between frames. The clearing must come
// before the queue is drained, or it would wipe the changes just applied.
void Input::FrameBegin() {
    // Last frame's ended fingers are gone; the others start the frame at rest.
    _pointers.erase(std::remove_if(_pointers.begin(), _pointers.end(),
                                   [](const Pointer& p) { return !p.down && !p.hovering; }),
                    _pointers.end());
    for (Pointer& p : _pointers) {
        p.delta = {};
        p.phase = TouchPhase::Stationary;
    }
    _down.fill(false);
    _up.fill(false);
    _typed.clear();
    _primaryDown = false;
    _primaryUp = false;
    _changedThisFrame.clear();

    while (!_queue.empty()) {
        // A refused event holds back everything behind it, which keeps the order across pointers,
        // keys and text: after Down and Up of one pointer, queued text also arrives a frame later.
        if (!Apply(_queue.front())) break;
        _queue.pop_front();
    }

    for (Pointer& p : _pointers)
        if (p.down && p.phase == TouchPhase::Stationary && (p.delta.x != 0 || p.delta.y != 0))
            p.phase = TouchPhase::Moved;

    _touches.clear();
    std::vector<const Pointer*> fingers;
    for (const Pointer& p : _pointers)
        if (p.down || p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) fingers.push_back(&p);
    // Pointers are stored in the order first seen, which may differ from press order: if 1 hovers,
    // 2 is pressed and then 1 is pressed, the touches list 2 before 1.
    std::sort(fingers.begin(), fingers.end(),
              [](const Pointer* a, const Pointer* b) { return a->downOrder < b->downOrder; });
    for (const Pointer* p : fingers) {
        Touch t;
        t.fingerId = p->id;
        t.position = p->position;
        t.rawPosition = p->pressPosition;
        t.deltaPosition = p->delta;
        // Unscaled time keeps touch speeds meaningful when the time scale is 0.
        t.deltaTime = Time::unscaledDeltaTime;
        t.phase = p->phase;
        _touches.push_back(t);
    }
}
