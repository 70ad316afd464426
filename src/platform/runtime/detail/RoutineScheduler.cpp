#include "platform/runtime/detail/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/detail/SmallObjectPool.h"

namespace sorvi::runtime::detail {

template <class Node>
void RoutineScheduler::Link(std::vector<Node>& nodes, uint32_t& head, uint32_t index) {
    nodes[index].prev = UINT32_MAX;
    nodes[index].next = head;
    if (head != UINT32_MAX) {
        nodes[head].prev = index;
    }
    head = index;
}

template <class Node>
void RoutineScheduler::Unlink(std::vector<Node>& nodes, uint32_t& head, uint32_t index) {
    Node& n = nodes[index];
    if (n.prev != UINT32_MAX) {
        nodes[n.prev].next = n.next;
    } else {
        head = n.next;
    }
    if (n.next != UINT32_MAX) {
        nodes[n.next].prev = n.prev;
    }
    n.prev = n.next = UINT32_MAX;
}

RoutineScheduler::RoutineScheduler(const Time& time, Log& log) : mTime(time), mLog(log) {
}

RoutineScheduler::~RoutineScheduler() {
    // Entries of routines destroyed while filed hold the last reference to their blocks; the live
    // routines' entries go with the structures.
    PurgeDead();
    for (Slot& s : mSlots) {
        if (s.inUse) {
            HeaderOf(s.frame)->word = kReleased;
            std::coroutine_handle<>::from_address(s.frame).destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::coroutine_handle<Routine::promise_type> handle,
                                      std::shared_ptr<void> keepAlive) {
    void* const frame = handle.address();
    RoutineHeader& header = *HeaderOf(frame);
    if (!FrameFollowsItsHeader(frame)) {
        // The compiler placed the frame elsewhere than where it was allocated (see the header).
        std::fputs("sorvi: a routine's frame is not where it was allocated\n", stderr);
        std::abort();
    }
    uint32_t index;
    if (!mFreeSlots.empty()) {
        index = mFreeSlots.back();
        mFreeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(mSlots.size());
        mSlots.emplace_back();
    }
    Slot& s = mSlots[index];
    s.frame = frame;
    s.owner = &owner;
    s.inUse = true;
    s.hasKeepAlive = keepAlive != nullptr;
    if (keepAlive) {
        mKeepAlive[index] = std::move(keepAlive);
    }
    s.serial = owner.mSerial;
    s.priority = owner.mType->executionOrder;
    handle.promise().slot = index;
    Link(mSlots, owner.mFirstRoutine, index);
    ++owner.mRoutineCount;
    const RoutineHandle result{index, s.generation};
    header.word = kRunning;
    Resume(frame);
    AfterResume(frame);
    return result;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.slot < mSlots.size() && mSlots[handle.slot].inUse &&
           mSlots[handle.slot].generation == handle.generation &&
           HeaderOf(mSlots[handle.slot].frame)->word != kStopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.slot >= mSlots.size()) {
        return;
    }
    const Slot& s = mSlots[handle.slot];
    if (!s.inUse || s.generation != handle.generation) {
        return;
    }
    uint64_t& word = HeaderOf(s.frame)->word;
    if (word == kRunning || word == kStopRequested) {
        word = kStopRequested;  // ends at its next wait; freeing it now would pull the frame from under it
    } else {
        Free(handle.slot);
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    std::vector<uint32_t> slots;
    for (uint32_t i = owner.mFirstRoutine; i != UINT32_MAX; i = mSlots[i].next) {
        slots.push_back(i);
    }
    for (uint32_t index : slots) {
        Stop({index, mSlots[index].generation});
    }
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& s = mSlots[index];
    void* const frame = std::exchange(s.frame, nullptr);
    if (s.owner != nullptr) {
        Unlink(mSlots, s.owner->mFirstRoutine, index);
        --s.owner->mRoutineCount;
    }
    s.owner = nullptr;
    s.inUse = false;
    ++s.generation;
    const bool hadKeepAlive = std::exchange(s.hasKeepAlive, false);
    mFreeSlots.push_back(index);
    RoutineHeader& header = *HeaderOf(frame);
    if (IsWait(header.word)) {
        header.word = kDead;  // filed somewhere: the entry gives the block back when it is met
        ++mDeadBlocks;
    } else {
        header.word = kReleased;
    }
    std::coroutine_handle<>::from_address(frame).destroy();
    // After the frame: locals of the routine may still refer to the kept-alive state while unwinding.
    if (hadKeepAlive) {
        mKeepAlive.erase(index);
    }
}

bool RoutineScheduler::ReleaseIfDead(RoutineHeader& header) {
    if (header.word != kDead) {
        return false;
    }
    --mDeadBlocks;
    FreeRoutineFrame(&header, header.sequenceOrSize + sizeof(RoutineHeader));
    return true;
}

void RoutineScheduler::AfterResume(void* frame) {
    RoutineHeader& header = *HeaderOf(frame);
    const uint64_t word = header.word;
    if (IsWait(word)) {
        File(frame, word);
    } else if (word == kStopRequested || std::coroutine_handle<>::from_address(frame).done()) {
        Free(PromiseOf(frame).slot);
    } else {
        header.word = kIdle;  // suspended in a foreign awaiter: nothing will resume it
    }
}

void RoutineScheduler::File(void* frame, uint64_t wait) {
    HeaderOf(frame)->sequenceOrSize = ++mSequence;
    Timer t = TimerOf(frame, 0.0);
    const double seconds = static_cast<double>(WaitSecondsOf(wait));
    const auto kind = static_cast<WaitKind>(WaitKindOf(wait));
    // A wait too short to outlast this frame (or NaN) is a wait for the next frame; any longer one
    // cannot come due before the next frame, so it joins the time queue at once.
    if (kind == WaitKind::Seconds && seconds > kTimeTolerance) {
        t.due = mTime.NowPrecise() + seconds;
        mTimers.Push(t);
    } else if (kind == WaitKind::EndOfFrame) {
        mEndOfFrame.Push(t);
    } else {
        mNextFrameThisFrame.Push(t);
    }
}

void RoutineScheduler::ReportException(void* frame) {
    const Slot& s = mSlots[PromiseOf(frame).slot];
    if (s.owner != nullptr) {
        ReportCallbackFailure(mLog, *s.owner, "a timed routine");
    } else {
        ReportCallbackFailure(mLog, "A routine", "a timed routine");
    }
}

void RoutineScheduler::CallAfter(Component& owner, float seconds, std::function<void()> fn) {
    uint32_t index;
    if (!mFreeCalls.empty()) {
        index = mFreeCalls.back();
        mFreeCalls.pop_back();
    } else {
        index = static_cast<uint32_t>(mCalls.size());
        mCalls.emplace_back();
    }
    Call& c = mCalls[index];
    c.owner = &owner;
    c.fn = std::move(fn);
    c.sequence = ++mSequence;
    Link(mCalls, owner.mFirstCall, index);
    const Timer t{mTime.NowPrecise() + static_cast<double>(seconds),
                  c.sequence,
                  owner.mSerial,
                  nullptr,
                  owner.mType->executionOrder,
                  index};
    if (static_cast<double>(seconds) > kTimeTolerance) {
        mTimers.Push(t);
    } else {
        mNextFrameThisFrame.Push(t);  // the next frame, as for a routine (NaN too)
    }
}

void RoutineScheduler::FreeCall(uint32_t index) {
    Call& c = mCalls[index];
    if (c.owner != nullptr) {
        Unlink(mCalls, c.owner->mFirstCall, index);
    }
    c.owner = nullptr;
    c.fn = nullptr;
    c.sequence = 0;
    mFreeCalls.push_back(index);
}

void RoutineScheduler::CancelCalls(Component& owner) {
    while (owner.mFirstCall != UINT32_MAX) {
        FreeCall(owner.mFirstCall);
    }
}

void RoutineScheduler::RunCall(const Timer& t) {
    const uint32_t index = t.call;
    Call& c = mCalls[index];
    if (c.sequence != t.sequence) {
        return;  // cancelled
    }
    std::function<void()> fn = std::move(c.fn);
    Component* owner = c.owner;
    FreeCall(index);
    Guarded(mLog, *owner, "a delayed call", fn);
}

// `batch` is owned by the caller: work done by the batch may schedule more, which lands in the
// queue and the side lists, never here.
void RoutineScheduler::RunBatch(std::vector<Timer>& batch, size_t begin, bool inOrder) {
    const auto first = batch.begin() + static_cast<std::ptrdiff_t>(begin);
    if (!inOrder) {
        std::sort(first, batch.end(), RunsBefore);
    }
    LaneBuilder lane;
    if (!mSpareLanes.empty()) {
        lane.frames = std::move(mSpareLanes.back());
        mSpareLanes.pop_back();
    }
    // Plain pointers: nothing resumed touches `batch`, and the compiler cannot see that through a call.
    const Timer* const end = batch.data() + batch.size();
    for (const Timer* it = batch.data() + begin; it != end; ++it) {
        if (it->IsCall()) {
            RunCall(*it);
            continue;
        }
        void* const frame = it->frame;
        RoutineHeader& h = *HeaderOf(frame);
        if (!IsWait(h.word)) {
            ReleaseIfDead(h);  // stopped while it waited
            continue;
        }
        h.word = kRunning;
        Resume(frame);
        const uint64_t asked = h.word;
        if (asked == lane.wait || (lane.wait == 0 && IsLaneWait(asked))) {
            lane.wait = asked;
            h.sequenceOrSize = ++mSequence;
            lane.frames.push_back(frame);
        } else {
            AfterResume(frame);
        }
    }
    FileLane(lane);
}

// The hot loop of a frame full of routines: the lane is rewritten in place with those that ask for
// its wait again, in the order they ran. Every live routine of the lane still holds the lane's wait,
// so one comparison tells the live from the dead.
void RoutineScheduler::RunLane(uint64_t wait, std::vector<void*>& frames) {
    void** const begin = frames.data();
    void** const end = begin + frames.size();
    void** out = begin;
    for (void** in = begin; in != end; ++in) {
        void* const frame = *in;
        RoutineHeader& h = *HeaderOf(frame);
        if (h.word != wait) {
            ReleaseIfDead(h);
            continue;
        }
        h.word = kRunning;
        Resume(frame);
        if (h.word == wait) {
            h.sequenceOrSize = ++mSequence;
            *out++ = frame;
        } else {
            AfterResume(frame);
        }
    }
    frames.resize(static_cast<size_t>(out - begin));
    LaneBuilder lane{wait, std::move(frames)};
    FileLane(lane);
}

void RoutineScheduler::FileLane(LaneBuilder& lane) {
    if (lane.frames.empty()) {
        mSpareLanes.push_back(std::move(lane.frames));
        return;
    }
    const double due = mTime.NowPrecise() + static_cast<double>(WaitSecondsOf(lane.wait));
    const auto at = std::upper_bound(mLanes.begin(), mLanes.end(), due,
                                     [](double d, const Lane& l) { return d < l.due; });
    mLanes.insert(at, Lane{due, lane.wait, std::move(lane.frames)});
}

void RoutineScheduler::ResumeDue() {
    if (mDeadBlocks > 1024 && mDeadBlocks > LiveRoutines()) {
        PurgeDead();  // routines stopped in long waits would otherwise hold their blocks until due
    }
    const double now = mTime.NowPrecise() + kTimeTolerance;
    size_t dueLanes = 0;
    while (dueLanes < mLanes.size() && !(mLanes[dueLanes].due > now)) {
        ++dueLanes;
    }
    const bool timersDue = mTimers.HasDue(now);
    if (dueLanes == 0 && !timersDue && mNextFrame.items.empty()) {
        return;
    }
    if (dueLanes == 1 && !timersDue && mNextFrame.items.empty()) {
        const uint64_t wait = mLanes.front().wait;
        std::vector<void*> frames = std::move(mLanes.front().frames);
        mLanes.erase(mLanes.begin());
        RunLane(wait, frames);
        return;
    }
    std::vector<Timer> batch;
    batch.swap(mBatch);
    size_t begin = 0;
    bool inOrder = mTimers.TakeDue(now, batch, &begin);
    if (!mNextFrame.items.empty()) {
        inOrder = inOrder && mNextFrame.inOrder &&
                  (batch.size() == begin || RunsBefore(batch.back(), mNextFrame.items.front()));
        batch.insert(batch.end(), mNextFrame.items.begin(), mNextFrame.items.end());
        mNextFrame.Clear();
    }
    for (size_t i = 0; i < dueLanes; ++i) {
        for (void* frame : mLanes[i].frames) {
            RoutineHeader& h = *HeaderOf(frame);
            if (!IsWait(h.word)) {
                ReleaseIfDead(h);
                continue;
            }
            batch.push_back(TimerOf(frame, mLanes[i].due));
        }
        mLanes[i].frames.clear();
        mSpareLanes.push_back(std::move(mLanes[i].frames));
    }
    mLanes.erase(mLanes.begin(), mLanes.begin() + static_cast<std::ptrdiff_t>(dueLanes));
    if (dueLanes > 0) {
        inOrder = std::is_sorted(batch.begin() + static_cast<std::ptrdiff_t>(begin), batch.end(), RunsBefore);
    }
    RunBatch(batch, begin, inOrder);
    batch.clear();
    mBatch.swap(batch);  // keeps the capacity for the next frame
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (mEndOfFrame.items.empty()) {
        return;
    }
    std::vector<Timer> batch;
    batch.swap(mBatch);
    batch.clear();
    batch.swap(mEndOfFrame.items);
    const bool inOrder = mEndOfFrame.inOrder;
    mEndOfFrame.Clear();
    RunBatch(batch, 0, inOrder);
    batch.clear();
    mBatch.swap(batch);
}

void RoutineScheduler::AdvanceFrame() {
    if (mNextFrame.items.empty()) {
        mNextFrame.Swap(mNextFrameThisFrame);
        return;
    }
    // Left over from a frame whose routine phase never ran: still due, and before the newer ones.
    for (const Timer& t : mNextFrameThisFrame.items) {
        mNextFrame.Push(t);
    }
    mNextFrameThisFrame.Clear();
}

void RoutineScheduler::PurgeDead() {
    const auto dead = [this](const Timer& t) { return !t.IsCall() && ReleaseIfDead(*HeaderOf(t.frame)); };
    mTimers.RemoveIf(dead);
    for (TimerList* list : {&mNextFrame, &mNextFrameThisFrame, &mEndOfFrame}) {
        list->items.erase(std::remove_if(list->items.begin(), list->items.end(), dead), list->items.end());
    }
    for (Lane& lane : mLanes) {
        std::erase_if(lane.frames, [this](void* frame) { return ReleaseIfDead(*HeaderOf(frame)); });
    }
    std::erase_if(mLanes, [](const Lane& l) { return l.frames.empty(); });
}

}  // namespace sorvi::runtime::detail
