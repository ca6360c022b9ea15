/*
 * Runs coroutines that pause on timers, frames, conditions, other routines or children. Each
 * co_await goes through an await_transform, which records in the promise what to wait for and
 * suspends; Step later tests that record and resumes the body once the wait is over. Frames come
 * from recycled blocks.
 */
#include "engine/core/Routine.h"
#include "engine/core/Log.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/core/Time.h"
#include <exception>

void* Routine::promise_type::operator new(std::size_t size) {
    return RecycledBlocks::Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    RecycledBlocks::Give(frame, size);
}

// Rethrows to learn the type, then logs and swallows it, so the exception ends this routine
// without reaching whoever resumed it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("Routine ended by an exception: ", e.what()));
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Scaled;
    resumeAt = Time::time + static_cast<double>(w.seconds);
    // Even a wait of zero seconds lasts until a later frame: awaited in frame 10, it ends in frame
    // 11 at the earliest.
    frame = Time::frameCount;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::Real;
    resumeAt = Time::realtimeSinceStartup + static_cast<double>(w.seconds);
    frame = Time::frameCount;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = Time::frameCount;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    conditionNegated = false;
    frame = Time::frameCount;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    conditionNegated = true;
    frame = Time::frameCount;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(Routine c) {
    wait = Wait::Child;
    // Takes the handle over from the Routine object; Step destroys the child once it has finished.
    child = c.Release();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(RoutineHandle handle) {
    wait = Wait::Handle;
    awaited = handle.state();
    frame = Time::frameCount;
    return {};
}

namespace {
bool WaitIsOver(Routine::promise_type& p) {
    using Wait = Routine::promise_type::Wait;
    switch (p.wait) {
    case Wait::None:
        return true;
    case Wait::Frame:
        return Time::frameCount > p.frame;
    case Wait::Scaled:
        // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // just under 1.0 and still end a one-second wait.
        return Time::frameCount > p.frame && Time::time + 1e-9 >= p.resumeAt;
    case Wait::Real:
        return Time::frameCount > p.frame && Time::realtimeSinceStartup + 1e-9 >= p.resumeAt;
    case Wait::Until: {
        if (Time::frameCount <= p.frame) return false;
        bool value = p.condition ? p.condition() : true;
        return p.conditionNegated ? !value : value;
    }
    case Wait::Handle:
        // No frame test here, so awaiting a routine that has already finished continues within the
        // same Step.
        return !p.awaited || p.awaited->finished;
    case Wait::Child:
        return false; // handled by Step
    }
    return true;
}
} // namespace

// Returns true once the routine has finished, false while it waits. The loop goes on after each
// resume, so waits that are already over cost no extra frame.
bool Routine::Step(Handle h) {
    for (;;) {
        if (h.done()) return true;
        promise_type& p = h.promise();
        if (p.wait == promise_type::Wait::Child) {
            // A child routine runs in its parent's place until it ends.
            if (p.child && !Step(p.child)) return false;
            // Reached when the child is done or was empty; the parent then resumes in the same
            // call.
            if (p.child) p.child.destroy();
            p.child = nullptr;
        } else if (!WaitIsOver(p)) {
            return false;
        }
        // The old wait is cleared before resuming, because the body writes its next wait into
        // these same fields; clearing afterwards would erase it.
        p.wait = promise_type::Wait::None;
        p.condition = nullptr;
        p.awaited.reset();
        h.resume();
    }
}
