#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

namespace sorvi::runtime::detail {

struct Timer {
    double due = 0.0;
    uint64_t sequence = 0;
    uint32_t index = 0;  // routine slot or call slot
    uint32_t generation = 0;
    bool isCall = false;

    friend bool operator<(const Timer& a, const Timer& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    }
};

// Timers ordered by due time. Most arrive in order (equal waits started in frame order), so they are
// appended to a sorted run at O(1); the rare early one goes to a small heap beside it.
class TimerQueue {
public:
    void Push(const Timer& t) {
        if (mRun.empty() || !(t < mRun.back())) {
            mRun.push_back(t);
        } else {
            mHeap.push_back(t);
            std::push_heap(mHeap.begin(), mHeap.end(), Later);
        }
    }

    // Pops the earliest timer if it is due by `now`.
    bool PopDue(double now, Timer& out) {
        const bool runFirst = !mRun.empty() && (mHeap.empty() || mRun.front() < mHeap.front());
        if (runFirst) {
            if (mRun.front().due > now) {
                return false;
            }
            out = mRun.front();
            mRun.pop_front();
            return true;
        }
        if (mHeap.empty() || mHeap.front().due > now) {
            return false;
        }
        out = mHeap.front();
        std::pop_heap(mHeap.begin(), mHeap.end(), Later);
        mHeap.pop_back();
        return true;
    }

    size_t Size() const { return mRun.size() + mHeap.size(); }

private:
    static bool Later(const Timer& a, const Timer& b) { return b < a; }

    std::deque<Timer> mRun;
    std::vector<Timer> mHeap;
};

}  // namespace sorvi::runtime::detail
