#include "platform/runtime/detail/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace sorvi::runtime::detail {

namespace {
// Game time is summed from float frame times; a wait of 0.2 s must end in the frame that reads 0.2
// even when the sum lands a hair below it.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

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

RoutineScheduler::RoutineScheduler(const Time& time, Log& log) : mTime(time), mLog(log) {}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : mSlots) {
        if (s.inUse && s.handle) {
            s.handle.destroy();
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
    }
    Slot& s = mSlots[index];
    s.handle = handle;
    s.owner = &owner;
    s.serial = owner.mSerial;
    s.priority = owner.mType->executionOrder;
    s.inUse = true;
    s.stopRequested = false;
    s.waitSequence = 0;
    s.hasKeepAlive = keepAlive != nullptr;
    if (keepAlive) {
        mKeepAlive[index] = std::move(keepAlive);
    }
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    Link(mSlots, owner.mFirstRoutine, index);
    ++owner.mRoutineCount;
    const RoutineHandle result{index, s.generation};
    Resume(index);
    return result;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.slot < mSlots.size() && mSlots[handle.slot].inUse && mSlots[handle.slot].generation == handle.generation &&
           !mSlots[handle.slot].stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.slot >= mSlots.size()) {
        return;
    }
    Slot& s = mSlots[handle.slot];
    if (!s.inUse || s.generation != handle.generation) {
        return;
    }
    if (s.running) {
        s.stopRequested = true;  // ends at its next wait; freeing it now would pull the frame from under it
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
    std::coroutine_handle<Routine::promise_type> handle = std::exchange(s.handle, {});
    if (s.owner != nullptr) {
        Unlink(mSlots, s.owner->mFirstRoutine, index);
        --s.owner->mRoutineCount;
    }
    s.owner = nullptr;
    s.inUse = false;
    s.running = false;
    s.stopRequested = false;
    s.waitSequence = 0;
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
    std::coroutine_handle<Routine::promise_type> handle = mSlots[index].handle;
    mSlots[index].running = true;
    mSlots[index].waitSequence = 0;
    handle.resume();
    Slot& s = mSlots[index];
    s.running = false;
    if (handle.done() || s.stopRequested) {
        Free(index);
    }
}

void RoutineScheduler::Wait(uint32_t index, WaitKind kind, float seconds) {
    Slot& s = mSlots[index];
    const uint64_t sequence = ++mSequence;
    s.waitSequence = sequence;
    if (s.stopRequested) {
        return;  // Resume frees it as soon as it is back
    }
    Timer t{0.0, sequence, s.serial, s.priority, index, s.generation, false};
    // A wait too short to outlast this frame is a wait for the next frame; any longer one cannot come
    // due before the next frame, so it joins the time queue at once.
    if (kind == WaitKind::Seconds && static_cast<double>(seconds) <= kTimeTolerance) {
        kind = WaitKind::NextFrame;
    }
    switch (kind) {
        case WaitKind::Seconds:
            t.due = mTime.NowPrecise() + static_cast<double>(seconds);
            mTimers.Push(t);
            break;
        case WaitKind::NextFrame:
            mNextFrameThisFrame.push_back(t);
            break;
        case WaitKind::EndOfFrame:
            mEndOfFrame.push_back(t);
            break;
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
    c.inUse = true;
    Link(mCalls, owner.mFirstCall, index);
    Timer t{mTime.NowPrecise() + static_cast<double>(seconds), ++mSequence, owner.mSerial, owner.mType->executionOrder,
            index, c.generation, true};
    if (static_cast<double>(seconds) <= kTimeTolerance) {
        mNextFrameThisFrame.push_back(t);  // the next frame, as for a routine
    } else {
        mTimers.Push(t);
    }
}

void RoutineScheduler::FreeCall(uint32_t index) {
    Call& c = mCalls[index];
    if (c.owner != nullptr) {
        Unlink(mCalls, c.owner->mFirstCall, index);
    }
    c.owner = nullptr;
    c.fn = nullptr;
    c.inUse = false;
    ++c.generation;
    mFreeCalls.push_back(index);
}

void RoutineScheduler::CancelCalls(Component& owner) {
    while (owner.mFirstCall != UINT32_MAX) {
        FreeCall(owner.mFirstCall);
    }
}

bool RoutineScheduler::IsWaiting(const Timer& t) const {
    const Slot& s = mSlots[t.index];
    return s.generation == t.generation && s.waitSequence == t.sequence && s.inUse && !s.running;
}

bool RoutineScheduler::IsPending(const Timer& t) const {
    if (t.isCall) {
        const Call& c = mCalls[t.index];
        return c.inUse && c.generation == t.generation;
    }
    return IsWaiting(t);
}

namespace {
bool InOrder(const Timer& a, const Timer& b) {
    return std::tie(a.priority, a.serial, a.sequence) < std::tie(b.priority, b.serial, b.sequence);
}
}  // namespace

void RoutineScheduler::RunBatch() {
    if (!std::is_sorted(mBatch.begin(), mBatch.end(), InOrder)) {
        std::sort(mBatch.begin(), mBatch.end(), InOrder);
    }
    // Work done by the batch may schedule more; it lands in the side lists, never in the batch.
    std::vector<Timer> batch;
    batch.swap(mBatch);
    for (const Timer& t : batch) {
        if (!IsPending(t)) {
            continue;  // stopped or cancelled by work earlier in this batch
        }
        if (!t.isCall) {
            Resume(t.index);
            continue;
        }
        Call& c = mCalls[t.index];
        std::function<void()> fn = std::move(c.fn);
        Component* owner = c.owner;
        FreeCall(t.index);
        try {
            fn();
        } catch (const std::exception& e) {
            mLog.Error(owner->Describe() + ": a delayed call failed: " + e.what());
        } catch (...) {
            mLog.Error(owner->Describe() + ": a delayed call failed");
        }
    }
    batch.clear();
    mBatch.swap(batch);  // keeps the capacity for the next frame
}

void RoutineScheduler::ResumeDue() {
    mBatch.clear();
    const double now = mTime.NowPrecise() + kTimeTolerance;
    mTimers.TakeDue(now, mBatch, [this](const Timer& t) { return IsPending(t); });
    if (mBatch.empty()) {
        mBatch.swap(mNextFrame);
    } else {
        mBatch.insert(mBatch.end(), mNextFrame.begin(), mNextFrame.end());
        mNextFrame.clear();
    }
    RunBatch();
}

void RoutineScheduler::ResumeEndOfFrame() {
    mBatch.clear();
    mBatch.swap(mEndOfFrame);
    RunBatch();
}

void RoutineScheduler::AdvanceFrame() {
    mNextFrame.clear();  // normally emptied by ResumeDue; stale when a frame was cut short
    std::swap(mNextFrame, mNextFrameThisFrame);
    mNextFrameThisFrame.clear();
}

}  // namespace sorvi::runtime::detail
