#pragma once
// Routines are the game's timed sequences, written as coroutines:
//
//   Routine CatDisplay::Blink() {
//       for (int i = 0; i < 3; ++i) {
//           image->SetEnabled(false);
//           co_await WaitForSeconds(0.2f);
//           image->SetEnabled(true);
//           co_await WaitForSeconds(0.2f);
//       }
//   }
//   ...  StartCoroutine(Blink());
//
// Write routines as member functions or free functions taking their inputs by
// value: a lambda coroutine's captures die with the lambda object.
#include "engine/core/CoroutineCompat.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class Routine;

// co_await WaitForSeconds(s): resume once s seconds of scaled time have passed.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
// co_await WaitForSecondsRealtime(s): the same in unscaled time (runs at time scale 0).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
// co_await NextFrame(): resume on the next frame.
struct NextFrame {};
// co_await WaitUntil(cond): resume on the first frame after which cond() holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

// Shared state of one running routine, read by handles.
struct RoutineState {
    bool finished = false;
};

// A handle to a started routine: stop it or wait for it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool valid() const { return _state != nullptr; }
    bool finished() const { return !_state || _state->finished; }
    const std::shared_ptr<RoutineState>& state() const { return _state; }
    bool operator==(const RoutineHandle& o) const { return _state == o._state; }

private:
    std::shared_ptr<RoutineState> _state;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Scaled, Real, Until, Child, Handle };
        Wait wait = Wait::None;
        double resumeAt = 0.0;
        int64_t frame = 0; // the frame the wait began in; never resume within it
        std::function<bool()> condition;
        bool conditionNegated = false;
        coro::coroutine_handle<promise_type> child;
        std::shared_ptr<RoutineState> awaited;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        // Frames are recycled (RecycledBlocks): a routine started again and
        // again allocates nothing after its first run.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(WaitForSeconds w);
        coro::suspend_always await_transform(WaitForSecondsRealtime w);
        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(WaitUntil w);
        coro::suspend_always await_transform(WaitWhile w);
        coro::suspend_always await_transform(Routine child);
        coro::suspend_always await_transform(RoutineHandle handle);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = o._handle;
            o._handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(_handle); }

    // Advances a routine as far as it can go this frame. True once it has ended.
    static bool Step(Handle h);

private:
    Handle _handle;
};
