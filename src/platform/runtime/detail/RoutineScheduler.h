#pragma once
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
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
    // Slots live in a vector: nothing holds a reference to one across a resumption, which may start
    // routines and grow it.
    struct Slot {
        std::coroutine_handle<Routine::promise_type> handle;
        Component* owner = nullptr;
        uint64_t serial = 0;        // the owner's, for ordering
        uint64_t waitSequence = 0;  // the sequence of the wait it is suspended in; 0 when not waiting
        int priority = 0;
        uint32_t generation = 0;
        uint32_t prev = UINT32_MAX;  // neighbours in the owner's list of routines
        uint32_t next = UINT32_MAX;
        bool inUse = false;
        bool running = false;
        bool stopRequested = false;
        bool hasKeepAlive = false;
    };
    struct Call {
        Component* owner = nullptr;
        std::function<void()> fn;
        uint32_t generation = 0;
        uint32_t prev = UINT32_MAX;  // neighbours in the owner's list of calls
        uint32_t next = UINT32_MAX;
        bool inUse = false;
    };

    template <class Node>
    static void Link(std::vector<Node>& nodes, uint32_t& head, uint32_t index);
    template <class Node>
    static void Unlink(std::vector<Node>& nodes, uint32_t& head, uint32_t index);

    void Resume(uint32_t slot);
    void Free(uint32_t slot);
    void FreeCall(uint32_t call);
    bool IsWaiting(const Timer& t) const;
    bool IsPending(const Timer& t) const;
    void RunBatch();

    const Time& mTime;
    Log& mLog;
    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFreeSlots;
    std::unordered_map<uint32_t, std::shared_ptr<void>> mKeepAlive;  // by slot; only lambda routines
    std::vector<Call> mCalls;
    std::vector<uint32_t> mFreeCalls;
    uint64_t mSequence = 0;

    TimerQueue mTimers;
    std::vector<Timer> mNextFrame;
    std::vector<Timer> mNextFrameThisFrame;
    std::vector<Timer> mEndOfFrame;
    std::vector<Timer> mBatch;
};

}  // namespace sorvi::runtime::detail

namespace sorvi::runtime {

// Inline so that a suspending routine reaches the scheduler in one call.
inline void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
    Routine::promise_type& p = handle.promise();
    p.scheduler->Wait(p.slot, kind, seconds);
}

}  // namespace sorvi::runtime
