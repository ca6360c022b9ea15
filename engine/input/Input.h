#pragma once
// Touches, the primary pointer and keys, one consistent picture per frame.
// Front ends and script steps feed events at any time; they are folded into the
// next frame's state at its very beginning (before Start and the UI events), so
// everything in a frame sees the same input.
//
// Reading (the game):
//   if (Input::GetKeyDown(KeyCode::D)) ...
//   for (int i = 0; i < Input::touchCount(); ++i) { Touch t = Input::GetTouch(i); ... }
//   if (Input::GetMouseButtonDown(0)) ray = camera->ScreenPointToRay(Input::mousePosition());
//
// Feeding (front ends, scripts):
//   Input& input = Input::Instance();
//   input.PointerDown(0, {400, 300});  input.PointerMove(0, {420, 300});  input.PointerUp(0, {420, 300});
//   input.KeyDown(KeyCode::Backspace); input.KeyUp(KeyCode::Backspace);
//   input.TextInput("喵");
//
// Pointers: every finger is a touch with its own id; the mouse is touch 0 while a
// button is held. The primary pointer ("mouse button 0") is the first pointer to
// go down while no other was down, so one finger or the mouse behaves the same.
// A pointer that moves while not down (a hovering mouse) only moves mousePosition.
//
// A pointer or key changes at most once per frame: a press and a release that
// arrive between the same two frames are spread over two frames, so GetKeyDown and
// a touch's Began phase are never lost and a tap always lasts a frame.
#include "engine/core/EngineService.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class Input : public EngineService {
public:
    // --- queries for this frame
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static int touchCount();
    // Touch i of this frame in the order the fingers went down; a default touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Where the primary pointer is (or was last), in screen pixels.
    static Vector2 mousePosition();
    // Button 0 is the primary pointer; other buttons never report.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Text typed this frame, UTF-8, with '\b' for each backspace and '\n' for each
    // enter, in the order they were typed.
    static const std::string& inputString();
    // Id of the primary pointer, or -1 while no pointer is down.
    static int primaryPointerId();
    static Input& Instance();
    // GetKey on this instance: a caller reading several keys finds the service once.
    bool KeyHeld(KeyCode key) const {
        const size_t i = KeyIndex(key);
        return i && _held[i];
    }
    // How many keys are held this frame: none lets a reader of many keys stop early.
    int heldKeyCount() const { return _heldCount; }

    // --- feeding; ids are any integers a front end chooses
    void PointerDown(int pointerId, Vector2 screenPosition);
    void PointerMove(int pointerId, Vector2 screenPosition);
    void PointerUp(int pointerId, Vector2 screenPosition);
    void PointerCancel(int pointerId);
    // A KeyDown for a key already held is a key repeat: it types again (backspace)
    // but is no new GetKeyDown.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void TextInput(std::string_view utf8);
    // The window lost focus: every key and pointer is released at the next frame.
    void ReleaseAll();
    bool hasPendingEvents() const { return !_queue.empty(); }

    // --- state of pointers for the UI event system, including ones that hover
    struct Pointer {
        int id = 0;
        Vector2 position;
        Vector2 delta;
        TouchPhase phase = TouchPhase::Stationary;
        bool down = false; // held this frame (Began, Moved, Stationary)
        bool hovering = false;
        Vector2 pressPosition;
        uint64_t downOrder = 0;
    };
    const std::vector<Pointer>& pointers() const { return _pointers; }

    int Order() const override { return -100; }
    void FrameBegin() override;

private:
    // Where a key's state is kept; 0 (never set) for None and values out of range.
    static size_t KeyIndex(KeyCode key) {
        const int k = static_cast<int>(key);
        return k > 0 && k < static_cast<int>(KeyCode::Count) ? static_cast<size_t>(k) : 0;
    }
    enum class EventKind { Down, Move, Up, Cancel, KeyDown, KeyUp, Text, ReleaseAll };
    struct Event {
        EventKind kind;
        int id = 0;
        Vector2 position;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    Pointer* FindPointer(int id);
    bool Apply(const Event& e); // false when it must wait for the next frame

    std::deque<Event> _queue;
    std::vector<Pointer> _pointers;
    std::vector<Touch> _touches;
    std::vector<int> _changedThisFrame; // pointer ids already changed this frame
    std::array<bool, static_cast<int>(KeyCode::Count)> _held{};
    int _heldCount = 0; // of _held
    std::array<bool, static_cast<int>(KeyCode::Count)> _down{};
    std::array<bool, static_cast<int>(KeyCode::Count)> _up{};
    std::string _typed;
    Vector2 _mousePosition;
    int _primaryId = -1;
    bool _primaryDown = false;
    bool _primaryUp = false;
    uint64_t _downCounter = 0;
};
