#pragma once
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/detail/OrderKey.h"
#include "platform/runtime/detail/TimerQueue.h"

namespace sorvi::runtime {
class Component;
class Log;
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
    RoutineHandle Start(Component& owner, std::coroutine_handle<Routine::promise_type> handle,
                        std::shared_ptr<void> keepAlive);
    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);

    void CallAfter(Component& owner, float seconds, std::function<void()> fn);
    // Drops every delayed call of `owner` (it is being destroyed).
    void CancelCalls(Component& owner);

    // Called by a suspending routine. The common case (a seconds-wait that lands at the end of the
    // time queue, in phase order) is inline; everything else goes through WaitSlow.
    void Wait(Routine::promise_type& promise, WaitKind kind, float seconds);
    void WaitSlow(Routine::promise_type& promise, WaitKind kind, float seconds);
    void ReportException(uint32_t slot);

    // Frame phases. AdvanceFrame runs first in a frame: waits begun before it become eligible.
    void ResumeDue();
    void ResumeEndOfFrame();
    void AdvanceFrame();

    size_t LiveRoutines() const { return mSlots.size() - mFreeSlots.size(); }

private:
    // Game time is summed from float frame times; a wait of 0.2 s must end in the frame that reads 0.2
    // even when the sum lands a hair below it.
    static constexpr double kTimeTolerance = 1e-6;
    // The states of Hot::wait besides the sequence of the wait the routine is suspended in.
    static constexpr uint64_t kNotWaiting = 0;                  // suspended outside a wait, or a free slot
    static constexpr uint64_t kStopRequested = UINT64_MAX - 1;  // running, and ends at its next wait
    static constexpr uint64_t kRunning = UINT64_MAX;

    // What a resumption touches, 16 bytes a routine: a timer is live exactly while its routine's
    // `wait` still holds the timer's sequence. Slots live in vectors: nothing holds a reference to
    // one across a resumption, which may start routines and grow them.
    struct Hot {
        std::coroutine_handle<Routine::promise_type> handle;
        uint64_t wait = kNotWaiting;
    };
    struct Slot {
        Component* owner = nullptr;
        uint32_t generation = 0;
        uint32_t prev = UINT32_MAX;  // neighbours in the owner's list of routines
        uint32_t next = UINT32_MAX;
        bool inUse = false;
        bool hasKeepAlive = false;
    };
    struct Call {
        Component* owner = nullptr;
        std::function<void()> fn;
        uint64_t sequence = 0;       // of its timer; 0 when free
        uint32_t prev = UINT32_MAX;  // neighbours in the owner's list of calls
        uint32_t next = UINT32_MAX;
    };

    template <class Node>
    static void Link(std::vector<Node>& nodes, uint32_t& head, uint32_t index);
    template <class Node>
    static void Unlink(std::vector<Node>& nodes, uint32_t& head, uint32_t index);

    void Resume(uint32_t slot);
    void Resumed(uint32_t slot);
    void Free(uint32_t slot);
    void FreeCall(uint32_t call);
    void RunCall(const Timer& t);
    void RunBatch(std::vector<Timer>& batch, size_t begin, bool inOrder);

    const Time& mTime;
    Log& mLog;
    std::vector<Hot> mHot;
    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFreeSlots;
    std::unordered_map<uint32_t, std::shared_ptr<void>> mKeepAlive;  // by slot; only lambda routines
    std::vector<Call> mCalls;
    std::vector<uint32_t> mFreeCalls;
    uint64_t mSequence = 0;

    TimerQueue mTimers;
    TimerList mNextFrame;
    TimerList mNextFrameThisFrame;
    TimerList mEndOfFrame;
    std::vector<Timer> mBatch;  // spare storage for a batch
};

inline void RoutineScheduler::Wait(Routine::promise_type& promise, WaitKind kind, float seconds) {
    if (kind == WaitKind::Seconds && static_cast<double>(seconds) > kTimeTolerance) {
        const double due = mTime.NowPrecise() + static_cast<double>(seconds);
        uint64_t& wait = mHot[promise.slot].wait;
        if (wait != kStopRequested && mTimers.CanAppend(due, promise.priority, promise.serial)) {
            wait = ++mSequence;
            mTimers.Append({due, wait, promise.serial, promise.priority, promise.slot});
            return;
        }
    }
    WaitSlow(promise, kind, seconds);
}

}  // namespace sorvi::runtime::detail

namespace sorvi::runtime {

// Inline so that a suspending routine reaches the scheduler in one call.
inline void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
    Routine::promise_type& p = handle.promise();
    p.scheduler->Wait(p, kind, seconds);
}

}  // namespace sorvi::runtime
