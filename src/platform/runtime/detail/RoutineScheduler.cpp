#include "platform/runtime/detail/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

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
    for (size_t i = 0; i < mSlots.size(); ++i) {
        if (mSlots[i].inUse && mHot[i].handle) {
            mHot[i].handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::coroutine_handle<Routine::promise_type> handle,
                                      std::shared_ptr<void> keepAlive) {
    uint32_t index;
    if (!mFreeSlots.empty()) {
        index = mFreeSlots.back();
        mFreeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(mSlots.size());
        mSlots.emplace_back();
        mHot.emplace_back();
    }
    Slot& s = mSlots[index];
    s.owner = &owner;
    s.inUse = true;
    s.hasKeepAlive = keepAlive != nullptr;
    if (keepAlive) {
        mKeepAlive[index] = std::move(keepAlive);
    }
    mHot[index] = {handle, kNotWaiting};
    Routine::promise_type& p = handle.promise();
    p.scheduler = this;
    p.slot = index;
    p.serial = owner.mSerial;
    p.priority = owner.mType->executionOrder;
    Link(mSlots, owner.mFirstRoutine, index);
    ++owner.mRoutineCount;
    const RoutineHandle result{index, s.generation};
    Resume(index);
    return result;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.slot < mSlots.size() && mSlots[handle.slot].inUse &&
           mSlots[handle.slot].generation == handle.generation && mHot[handle.slot].wait != kStopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.slot >= mSlots.size()) {
        return;
    }
    const Slot& s = mSlots[handle.slot];
    if (!s.inUse || s.generation != handle.generation) {
        return;
    }
    uint64_t& wait = mHot[handle.slot].wait;
    if (wait == kRunning || wait == kStopRequested) {
        wait = kStopRequested;  // ends at its next wait; freeing it now would pull the frame from under it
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
    const std::coroutine_handle<Routine::promise_type> handle = std::exchange(mHot[index].handle, {});
    mHot[index].wait = kNotWaiting;  // no timer matches it any more
    if (s.owner != nullptr) {
        Unlink(mSlots, s.owner->mFirstRoutine, index);
        --s.owner->mRoutineCount;
    }
    s.owner = nullptr;
    s.inUse = false;
    ++s.generation;
    const bool hadKeepAlive = std::exchange(s.hasKeepAlive, false);
    mFreeSlots.push_back(index);
    if (handle) {
        handle.destroy();
    }
    // After the frame: locals of the routine may still refer to the kept-alive state while unwinding.
    if (hadKeepAlive) {
        mKeepAlive.erase(index);
    }
}

void RoutineScheduler::Resume(uint32_t index) {
    Hot& h = mHot[index];
    h.wait = kRunning;
    const std::coroutine_handle<Routine::promise_type> handle = h.handle;
    handle.resume();
    if (mHot[index].wait >= kStopRequested) {  // did not come back in a wait of its own
        Resumed(index);
    }
}

void RoutineScheduler::Resumed(uint32_t index) {
    Hot& h = mHot[index];
    if (h.wait == kStopRequested || h.handle.done()) {
        Free(index);
    } else {
        h.wait = kNotWaiting;  // suspended in a foreign awaiter: nothing will resume it
    }
}

void RoutineScheduler::WaitSlow(Routine::promise_type& promise, WaitKind kind, float seconds) {
    uint64_t& wait = mHot[promise.slot].wait;
    if (wait == kStopRequested) {
        return;  // Resume frees it as soon as it is back
    }
    const uint64_t sequence = ++mSequence;
    wait = sequence;
    Timer t{0.0, sequence, promise.serial, promise.priority, promise.slot};
    // A wait too short to outlast this frame (or NaN) is a wait for the next frame; any longer one
    // cannot come due before the next frame, so it joins the time queue at once.
    if (kind == WaitKind::Seconds && static_cast<double>(seconds) > kTimeTolerance) {
        t.due = mTime.NowPrecise() + static_cast<double>(seconds);
        mTimers.Push(t);
    } else if (kind == WaitKind::EndOfFrame) {
        mEndOfFrame.Push(t);
    } else {
        mNextFrameThisFrame.Push(t);
    }
}

void RoutineScheduler::ReportException(uint32_t index) {
    const Slot& s = mSlots[index];
    const std::string where = s.owner != nullptr ? s.owner->Describe() : std::string("a routine");
    try {
        throw;
    } catch (const std::exception& e) {
        mLog.Error(where + ": a timed routine failed: " + e.what());
    } catch (...) {
        mLog.Error(where + ": a timed routine failed");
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
    const Timer t{mTime.NowPrecise() + static_cast<double>(seconds), c.sequence, owner.mSerial,
                  owner.mType->executionOrder, index | Timer::kCallBit};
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
    const uint32_t index = t.Index();
    Call& c = mCalls[index];
    if (c.sequence != t.sequence) {
        return;  // cancelled
    }
    std::function<void()> fn = std::move(c.fn);
    Component* owner = c.owner;
    FreeCall(index);
    try {
        fn();
    } catch (const std::exception& e) {
        mLog.Error(owner->Describe() + ": a delayed call failed: " + e.what());
    } catch (...) {
        mLog.Error(owner->Describe() + ": a delayed call failed");
    }
}

// `batch` is owned by the caller: work done by the batch may schedule more, which lands in the
// queue and the side lists, never here.
void RoutineScheduler::RunBatch(std::vector<Timer>& batch, size_t begin, bool inOrder) {
    const auto first = batch.begin() + static_cast<std::ptrdiff_t>(begin);
    if (!inOrder) {
        std::sort(first, batch.end(), RunsBefore);
    }
    // Plain pointers: nothing resumed touches `batch`, and the compiler cannot see that through a call.
    const Timer* const end = batch.data() + batch.size();
    for (const Timer* it = batch.data() + begin; it != end; ++it) {
        const Timer& t = *it;
        if (t.IsCall()) {
            RunCall(t);
            continue;
        }
        const uint32_t index = t.target;
        Hot& h = mHot[index];
        if (h.wait != t.sequence) {
            continue;  // stopped by work earlier in this batch, or long gone
        }
        h.wait = kRunning;
        const std::coroutine_handle<Routine::promise_type> handle = h.handle;
        handle.resume();
        if (mHot[index].wait >= kStopRequested) {
            Resumed(index);
        }
    }
}

void RoutineScheduler::ResumeDue() {
    std::vector<Timer> batch;
    batch.swap(mBatch);
    size_t begin = 0;
    bool inOrder = mTimers.TakeDue(mTime.NowPrecise() + kTimeTolerance, batch, &begin);
    if (!mNextFrame.items.empty()) {
        if (batch.size() == begin) {
            batch.clear();
            begin = 0;
            batch.swap(mNextFrame.items);
            inOrder = mNextFrame.inOrder;
        } else {
            inOrder = inOrder && mNextFrame.inOrder && RunsBefore(batch.back(), mNextFrame.items.front());
            batch.insert(batch.end(), mNextFrame.items.begin(), mNextFrame.items.end());
        }
        mNextFrame.Clear();
    }
    RunBatch(batch, begin, inOrder);
    batch.clear();
    mBatch.swap(batch);  // keeps the capacity for the next frame
}

void RoutineScheduler::ResumeEndOfFrame() {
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
    mNextFrame.Clear();  // normally emptied by ResumeDue; stale when a frame was cut short
    mNextFrame.Swap(mNextFrameThisFrame);
}

}  // namespace sorvi::runtime::detail
