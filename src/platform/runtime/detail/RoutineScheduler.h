#pragma once
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/runtime/detail/OrderKey.h"
#include "platform/runtime/detail/TimerQueue.h"

namespace sorvi::runtime {
class Component;
class Log;
class Time;
}  // namespace sorvi::runtime

namespace sorvi::runtime::detail {

// Runs the timed routines and delayed calls of one Engine. Waiting work that is not due costs nothing
// per frame: seconds-waits sit in a time-ordered queue and only its front is looked at.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the coroutine and runs it up to its first wait.
    RoutineHandle Start(Component& owner, std::coroutine_handle<Routine::promise_type> handle, std::shared_ptr<void> keepAlive);
    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);

    void CallAfter(Component& owner, float seconds, std::function<void()> fn);
    // Drops every delayed call of `owner` (it is being destroyed).
    void CancelCalls(Component& owner);

    // Called by a suspending routine.
    void Wait(uint32_t slot, WaitKind kind, float seconds);
    void ReportException(uint32_t slot);

    // Frame phases. AdvanceFrame runs first in a frame: waits begun before it become eligible.
    void ResumeDue();
    void ResumeEndOfFrame();
    void AdvanceFrame();

    size_t LiveRoutines() const { return mSlots.size() - mFreeSlots.size(); }

private:
    struct Slot {
        std::coroutine_handle<Routine::promise_type> handle;
        Component* owner = nullptr;
        std::shared_ptr<void> keepAlive;
        uint64_t waitSequence = 0;  // the sequence of the wait it is suspended in; 0 when not waiting
        uint32_t generation = 0;
        bool inUse = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct Call {
        Component* owner = nullptr;
        std::function<void()> fn;
        uint32_t generation = 0;
        bool inUse = false;
    };
    struct Ready {
        OrderKey key;
        uint32_t index;
        uint32_t generation;
        bool isCall;
    };

    void Resume(uint32_t slot);
    void Free(uint32_t slot);
    void FreeCall(uint32_t call);
    OrderKey KeyOf(const Component& owner, uint64_t sequence) const;
    bool IsWaiting(uint32_t slot, uint32_t generation, uint64_t sequence) const;
    void RunBatch();

    const Time& mTime;
    Log& mLog;
    std::deque<Slot> mSlots;  // a deque keeps slots in place while routines start routines
    std::vector<uint32_t> mFreeSlots;
    std::deque<Call> mCalls;
    std::vector<uint32_t> mFreeCalls;
    uint64_t mSequence = 0;

    TimerQueue mTimers;
    std::vector<Timer> mTimersThisFrame;  // join mTimers when the next frame begins: never due in their own frame
    std::vector<Timer> mNextFrame;
    std::vector<Timer> mNextFrameThisFrame;
    std::vector<Timer> mEndOfFrame;
    std::vector<Ready> mBatch;
};

}  // namespace sorvi::runtime::detail
