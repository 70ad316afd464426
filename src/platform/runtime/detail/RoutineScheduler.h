#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/detail/RoutineHeader.h"
#include "platform/runtime/detail/TimerQueue.h"

namespace sorvi::runtime {
class Component;
class Log;
}  // namespace sorvi::runtime

namespace sorvi::runtime::detail {

// Runs the timed routines and delayed calls of one Engine. Waiting work that is not due costs nothing
// per frame: seconds-waits sit in time-ordered structures and only their fronts are looked at.
//
// A routine's wait is filed by whoever resumed it, once it is back (the awaiter only writes the wait
// into the routine's header). Routines of one batch that ask again for the same seconds-wait form a
// lane: they fall due together and in phase order, so the next time the lane alone is due it is run
// in place, each routine that asks for the same wait again staying in its place.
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

    // Frame phases. AdvanceFrame runs first in a frame: waits begun before it become eligible.
    void ResumeDue();
    void ResumeEndOfFrame();
    void AdvanceFrame();

    size_t LiveRoutines() const { return mSlots.size() - mFreeSlots.size(); }
    // Blocks of routines stopped while they waited, kept until their entries are met or purged.
    size_t DeadBlocks() const { return mDeadBlocks; }

private:
    static constexpr double kTimeTolerance = Time::kTolerance;

    struct Slot {
        void* frame = nullptr;  // the coroutine frame while in use
        Component* owner = nullptr;
        uint64_t serial = 0;  // the owner's creation serial and priority, for ordering its waits
        int priority = 0;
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
    // Routines due together, in phase order, all filed under the one wait `wait`.
    struct Lane {
        double due = 0.0;
        uint64_t wait = 0;
        std::vector<void*> frames;
    };
    // The lane a batch builds from the routines that ask again for `wait` (the first lane-worthy wait
    // asked for in the batch).
    struct LaneBuilder {
        uint64_t wait = 0;
        std::vector<void*> frames;
    };

    template <class Node>
    static void Link(std::vector<Node>& nodes, uint32_t& head, uint32_t index);
    template <class Node>
    static void Unlink(std::vector<Node>& nodes, uint32_t& head, uint32_t index);

    static bool IsLaneWait(uint64_t word) {
        return IsWait(word) && WaitKindOf(word) == static_cast<uint32_t>(WaitKind::Seconds) &&
               static_cast<double>(WaitSecondsOf(word)) > kTimeTolerance;
    }
    static Routine::promise_type& PromiseOf(void* frame) {
        return std::coroutine_handle<Routine::promise_type>::from_address(frame).promise();
    }
    // The timer of a live routine's filed wait.
    Timer TimerOf(void* frame, double due) const {
        const Slot& s = mSlots[PromiseOf(frame).slot];
        return {due, HeaderOf(frame)->sequenceOrSize, s.serial, frame, s.priority, 0};
    }

    // Resumes a routine; an exception it lets out is written to the log, and the routine has ended.
    void Resume(void* frame) {
        try {
            std::coroutine_handle<>::from_address(frame).resume();
        } catch (...) {
            ReportException(frame);
        }
    }
    void ReportException(void* frame);
    // Files, frees or idles a routine that has just come back from a resumption.
    void AfterResume(void* frame);
    void File(void* frame, uint64_t wait);
    // Gives back the block of a routine that was destroyed while filed, once its entry is met; false
    // (nothing done) for any other routine.
    bool ReleaseIfDead(RoutineHeader& header);
    void Free(uint32_t slot);
    void FreeCall(uint32_t call);
    void RunCall(const Timer& t);
    void RunBatch(std::vector<Timer>& batch, size_t begin, bool inOrder);
    void RunLane(uint64_t wait, std::vector<void*>& frames);
    void FileLane(LaneBuilder& lane);
    // Removes every entry of a dead routine from every structure.
    void PurgeDead();

    const Time& mTime;
    Log& mLog;
    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFreeSlots;
    std::unordered_map<uint32_t, std::shared_ptr<void>> mKeepAlive;  // by slot; only lambda routines
    std::vector<Call> mCalls;
    std::vector<uint32_t> mFreeCalls;
    uint64_t mSequence = 0;
    size_t mDeadBlocks = 0;  // routines destroyed while filed, whose entries are still to be met

    TimerQueue mTimers;
    std::vector<Lane> mLanes;  // by due time
    TimerList mNextFrame;
    TimerList mNextFrameThisFrame;
    TimerList mEndOfFrame;
    std::vector<Timer> mBatch;                    // spare storage for a batch
    std::vector<std::vector<void*>> mSpareLanes;  // storage of lanes that were run out
};

}  // namespace sorvi::runtime::detail
