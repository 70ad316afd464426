#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/runtime/detail/RoutineHeader.h"

namespace sorvi::runtime {

namespace detail {
class RoutineScheduler;
}

// Identifies one started routine; reads as finished once it has ended or been stopped.
struct RoutineHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
};

// The result type of a timed routine, a C++20 coroutine owned by a component:
//
//     Routine TungguDapatIkan() { co_await Seconds(2.0f); ... }
//     StartRoutine(TungguDapatIkan());
//
// Take parameters by value: a reference parameter dangles after the first wait. A coroutine lambda's
// captures die with the lambda, so start lambdas through Component::StartRoutine(factory, args...),
// which keeps the lambda alive with the routine.
class Routine {
public:
    struct promise_type {
        uint32_t slot = UINT32_MAX;  // in the scheduler's tables

        // Frames come from the size-class pools, so that the frames of routines started together lie
        // together and a frame of resumptions walks memory in order. Each frame is preceded by its
        // detail::RoutineHeader.
        static void* operator new(std::size_t size);
        static void operator delete(void* memory, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspended at the end so that the scheduler, not the coroutine, frees the frame.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Passes the exception on to whoever resumed the routine (the scheduler, which writes it to
        // the log); the routine then counts as finished.
        [[noreturn]] void unhandled_exception() { throw; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (mHandle) {
                mHandle.destroy();
            }
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (mHandle) {
            mHandle.destroy();  // never started
        }
    }

    // Gives up ownership of the coroutine (the scheduler takes it when the routine starts).
    std::coroutine_handle<promise_type> Release() { return std::exchange(mHandle, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}
    std::coroutine_handle<promise_type> mHandle;
};

enum class WaitKind : uint32_t { Seconds, NextFrame, EndOfFrame };

// `co_await Seconds(t)`: resumes in the first frame in which t seconds of game time have passed since
// the wait began, and never in the same frame (t <= 0 means the next frame).
// `co_await NextFrame()`: resumes in the next frame, in the routine phase.
// `co_await EndOfFrame()`: resumes at the end of this frame, after drawing.
struct WaitAwaiter {
    WaitKind kind;
    float seconds;

    bool await_ready() const noexcept { return false; }
    // Only writes the wait into the routine's header; whoever resumed the routine files it when the
    // routine comes back. A stop asked for during this step wins over the wait.
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const noexcept {
        detail::RoutineHeader& h = *detail::HeaderOf(handle.address());
        if (h.word == detail::kRunning) {
            h.word = detail::WaitWord(static_cast<uint32_t>(kind), seconds);
        }
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Seconds(float seconds) {
    return {WaitKind::Seconds, seconds};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0f};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0f};
}

}  // namespace sorvi::runtime
