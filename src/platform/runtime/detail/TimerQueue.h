#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace sorvi::runtime::detail {

// One scheduled resumption of a routine or run of a delayed call. The owner's priority and serial
// ride along so that ordering a batch needs no owner lookup. `sequence` is unique engine-wide and
// orders the waits of one owner by when they began; a call's timer is live while its call still
// holds the same sequence, a routine's while its frame is still filed (see RoutineHeader).
struct Timer {
    double due = 0.0;
    uint64_t sequence = 0;
    uint64_t serial = 0;
    void* frame = nullptr;  // the routine's coroutine frame; none for a delayed call
    int priority = 0;
    uint32_t call = 0;  // the delayed call's slot

    bool IsCall() const { return frame == nullptr; }
};

// The order of work within a phase: the owner's priority, its creation serial, then wait sequence.
inline bool RunsBefore(const Timer& a, const Timer& b) {
    if (a.priority != b.priority) {
        return a.priority < b.priority;
    }
    if (a.serial != b.serial) {
        return a.serial < b.serial;
    }
    return a.sequence < b.sequence;
}

// A list of timers in push order that knows whether that order is already the phase order, so the
// common batch (pushed by routines resumed in order) is never sorted nor even checked.
struct TimerList {
    std::vector<Timer> items;
    bool inOrder = true;

    void Push(const Timer& t) {
        if (!items.empty() && !RunsBefore(items.back(), t)) {
            inOrder = false;
        }
        items.push_back(t);
    }
    void Clear() {
        items.clear();
        inOrder = true;
    }
    void Swap(TimerList& other) noexcept {
        items.swap(other.items);
        std::swap(inOrder, other.inOrder);
    }
};

// Timers ordered by due time (ties by sequence). Most arrive in order (equal waits started in frame
// order), so they are appended to a sorted run (a vector read from a moving head) at O(1); the rare
// early one goes to a small heap beside it. Due times are never NaN.
class TimerQueue {
public:
    void Push(const Timer& t) {
        // Sequences only grow, so a timer due no earlier than the last one goes after it.
        if (!mRun.empty()) {
            if (t.due < mLastDue) {
                mHeap.push_back(t);
                std::push_heap(mHeap.begin(), mHeap.end(), Later);
                return;
            }
            if (mLastPriority != t.priority ? mLastPriority > t.priority : mLastSerial > t.serial) {
                mLastBreak = mRun.size();  // t does not run after the last one in a batch
            }
        }
        AppendToRun(t);
    }

    // Moves every timer due by `now` into `out` (emptied first) from index `*begin` on, in (due,
    // sequence) order, and tells whether they are already in phase order. When the whole run is due
    // and nothing else is, the run's storage itself becomes `out` (no copy) and `*begin` skips its
    // consumed prefix; the queue keeps `out`'s old storage.
    bool TakeDue(double now, std::vector<Timer>& out, size_t* begin) {
        out.clear();
        *begin = 0;
        const bool heapDue = !mHeap.empty() && !(mHeap.front().due > now);
        if (!heapDue) {
            if (mHead == mRun.size() || mRun[mHead].due > now) {
                return true;
            }
            size_t end = mRun.size();
            if (mRun.back().due > now) {
                const auto after =
                    std::upper_bound(mRun.begin() + static_cast<std::ptrdiff_t>(mHead), mRun.end(), now,
                                     [](double n, const Timer& t) { return n < t.due; });
                end = static_cast<size_t>(after - mRun.begin());
            }
            // Breaks in phase order lie at or before mLastBreak; none inside the range means it is in order.
            const bool knownInOrder = mLastBreak <= mHead;
            const bool mayBeInOrder = knownInOrder || mLastBreak >= end;
            if (end == mRun.size()) {
                out.swap(mRun);
                *begin = mHead;
                ResetRun();
            } else {
                out.assign(mRun.begin() + static_cast<std::ptrdiff_t>(mHead),
                           mRun.begin() + static_cast<std::ptrdiff_t>(end));
                mHead = end;
                Compact();
            }
            return knownInOrder ||
                   (mayBeInOrder &&
                    std::is_sorted(out.begin() + static_cast<std::ptrdiff_t>(*begin), out.end(), RunsBefore));
        }
        for (;;) {
            const bool haveRun = mHead < mRun.size();
            const bool runFirst = haveRun && (mHeap.empty() || Earlier(mRun[mHead], mHeap.front()));
            if (runFirst) {
                if (mRun[mHead].due > now) {
                    break;
                }
                out.push_back(mRun[mHead]);
                ++mHead;
            } else {
                if (mHeap.empty() || mHeap.front().due > now) {
                    break;
                }
                out.push_back(mHeap.front());
                std::pop_heap(mHeap.begin(), mHeap.end(), Later);
                mHeap.pop_back();
            }
        }
        Compact();
        return std::is_sorted(out.begin(), out.end(), RunsBefore);
    }

    size_t Size() const { return mRun.size() - mHead + mHeap.size(); }
    // Whether TakeDue(now) would take anything.
    bool HasDue(double now) const {
        return (mHead < mRun.size() && !(mRun[mHead].due > now)) ||
               (!mHeap.empty() && !(mHeap.front().due > now));
    }
    // Drops every timer for which `drop(timer)` holds, calling it once per timer.
    template <class Drop>
    void RemoveIf(Drop drop) {
        mRun.erase(mRun.begin(), mRun.begin() + static_cast<std::ptrdiff_t>(mHead));
        mRun.erase(std::remove_if(mRun.begin(), mRun.end(), drop), mRun.end());
        mHeap.erase(std::remove_if(mHeap.begin(), mHeap.end(), drop), mHeap.end());
        std::make_heap(mHeap.begin(), mHeap.end(), Later);
        mHead = 0;
        mLastBreak = 0;
        for (size_t i = 1; i < mRun.size(); ++i) {
            if (!RunsBefore(mRun[i - 1], mRun[i])) {
                mLastBreak = i;
            }
        }
        if (mRun.empty()) {
            ResetRun();
        } else {
            mLastDue = mRun.back().due;
            mLastPriority = mRun.back().priority;
            mLastSerial = mRun.back().serial;
        }
    }

private:
    static bool Earlier(const Timer& a, const Timer& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    }
    static bool Later(const Timer& a, const Timer& b) { return Earlier(b, a); }

    // Empties a consumed run, and drops the consumed prefix once it outweighs what is left.
    void Compact() {
        if (mHead == mRun.size()) {
            ResetRun();
        } else if (mHead > 1024 && mHead * 2 > mRun.size()) {
            mRun.erase(mRun.begin(), mRun.begin() + static_cast<std::ptrdiff_t>(mHead));
            mLastBreak = mLastBreak > mHead ? mLastBreak - mHead : 0;
            mHead = 0;
        }
    }

    void AppendToRun(const Timer& t) {
        mRun.push_back(t);
        mLastDue = t.due;
        mLastPriority = t.priority;
        mLastSerial = t.serial;
    }
    void ResetRun() {
        mRun.clear();
        mHead = 0;
        mLastBreak = 0;
        mLastDue = std::numeric_limits<double>::quiet_NaN();
    }

    std::vector<Timer> mRun;
    size_t mHead = 0;
    // The key of mRun.back(), read by every push; mLastDue is NaN while the run is empty.
    double mLastDue = std::numeric_limits<double>::quiet_NaN();
    int mLastPriority = 0;
    uint64_t mLastSerial = 0;
    size_t mLastBreak = 0;  // the last index i with mRun[i - 1] not running before mRun[i]; 0 if none
    std::vector<Timer> mHeap;
};

}  // namespace sorvi::runtime::detail
