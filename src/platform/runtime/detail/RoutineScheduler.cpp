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

void EraseValue(std::vector<uint32_t>& v, uint32_t value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time, Log& log) : mTime(time), mLog(log) {}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : mSlots) {
        if (s.inUse && s.handle) {
            s.handle.destroy();
        }
    }
}

OrderKey RoutineScheduler::KeyOf(const Component& owner, uint64_t sequence) const {
    return {owner.mType->executionOrder, owner.mSerial, sequence};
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
    s.keepAlive = std::move(keepAlive);
    s.inUse = true;
    s.stopRequested = false;
    s.waitSequence = 0;
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    owner.mRoutines.push_back(index);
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
    const std::vector<uint32_t> slots = owner.mRoutines;
    for (uint32_t index : slots) {
        Stop({index, mSlots[index].generation});
    }
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& s = mSlots[index];
    std::coroutine_handle<Routine::promise_type> handle = std::exchange(s.handle, {});
    if (s.owner != nullptr) {
        EraseValue(s.owner->mRoutines, index);
    }
    s.owner = nullptr;
    s.inUse = false;
    s.running = false;
    s.stopRequested = false;
    s.waitSequence = 0;
    ++s.generation;
    mFreeSlots.push_back(index);
    if (handle) {
        handle.destroy();
    }
    // After the frame: locals of the routine may still refer to the kept-alive state while unwinding.
    s.keepAlive.reset();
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
    Timer t{0.0, sequence, index, s.generation, false};
    switch (kind) {
        case WaitKind::Seconds:
            t.due = mTime.NowPrecise() + (seconds > 0.0f ? static_cast<double>(seconds) : 0.0);
            mTimersThisFrame.push_back(t);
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
    owner.mCalls.push_back(index);
    const double due = mTime.NowPrecise() + (seconds > 0.0f ? static_cast<double>(seconds) : 0.0);
    mTimersThisFrame.push_back({due, ++mSequence, index, c.generation, true});
}

void RoutineScheduler::FreeCall(uint32_t index) {
    Call& c = mCalls[index];
    if (c.owner != nullptr) {
        EraseValue(c.owner->mCalls, index);
    }
    c.owner = nullptr;
    c.fn = nullptr;
    c.inUse = false;
    ++c.generation;
    mFreeCalls.push_back(index);
}

void RoutineScheduler::CancelCalls(Component& owner) {
    const std::vector<uint32_t> calls = owner.mCalls;
    for (uint32_t index : calls) {
        FreeCall(index);
    }
}

bool RoutineScheduler::IsWaiting(uint32_t index, uint32_t generation, uint64_t sequence) const {
    const Slot& s = mSlots[index];
    return s.inUse && s.generation == generation && s.waitSequence == sequence && !s.running;
}

void RoutineScheduler::RunBatch() {
    auto byKey = [](const Ready& a, const Ready& b) { return a.key < b.key; };
    if (!std::is_sorted(mBatch.begin(), mBatch.end(), byKey)) {
        std::sort(mBatch.begin(), mBatch.end(), byKey);
    }
    // Work done by the batch may schedule more; it lands in the side lists, never in the batch.
    std::vector<Ready> batch;
    batch.swap(mBatch);
    for (const Ready& r : batch) {
        if (r.isCall) {
            Call& c = mCalls[r.index];
            if (!c.inUse || c.generation != r.generation) {
                continue;
            }
            std::function<void()> fn = std::move(c.fn);
            const std::string where = c.owner->Describe();
            FreeCall(r.index);
            try {
                fn();
            } catch (const std::exception& e) {
                mLog.Error(where + ": a delayed call failed: " + e.what());
            } catch (...) {
                mLog.Error(where + ": a delayed call failed");
            }
        } else if (IsWaiting(r.index, r.generation, r.key.sequence)) {
            Resume(r.index);
        }
    }
    batch.clear();
    mBatch.swap(batch);  // keeps the capacity for the next frame
}

void RoutineScheduler::ResumeDue() {
    mBatch.clear();
    Timer t;
    const double now = mTime.NowPrecise() + kTimeTolerance;
    while (mTimers.PopDue(now, t)) {
        if (t.isCall) {
            const Call& c = mCalls[t.index];
            if (c.inUse && c.generation == t.generation) {
                mBatch.push_back({KeyOf(*c.owner, t.sequence), t.index, t.generation, true});
            }
        } else if (IsWaiting(t.index, t.generation, t.sequence)) {
            mBatch.push_back({KeyOf(*mSlots[t.index].owner, t.sequence), t.index, t.generation, false});
        }
    }
    for (const Timer& w : mNextFrame) {
        if (IsWaiting(w.index, w.generation, w.sequence)) {
            mBatch.push_back({KeyOf(*mSlots[w.index].owner, w.sequence), w.index, w.generation, false});
        }
    }
    mNextFrame.clear();
    RunBatch();
}

void RoutineScheduler::ResumeEndOfFrame() {
    mBatch.clear();
    std::vector<Timer> waiting = std::exchange(mEndOfFrame, {});
    for (const Timer& w : waiting) {
        if (IsWaiting(w.index, w.generation, w.sequence)) {
            mBatch.push_back({KeyOf(*mSlots[w.index].owner, w.sequence), w.index, w.generation, false});
        }
    }
    RunBatch();
}

void RoutineScheduler::AdvanceFrame() {
    for (const Timer& t : mTimersThisFrame) {
        mTimers.Push(t);
    }
    mTimersThisFrame.clear();
    std::swap(mNextFrame, mNextFrameThisFrame);
    mNextFrameThisFrame.clear();
}

}  // namespace sorvi::runtime::detail
