#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace sorvi::runtime::detail {

struct Timer {
    double due = 0.0;
    uint64_t sequence = 0;
    uint64_t serial = 0;  // the owner's creation order and priority, so ordering needs no owner lookup
    int priority = 0;
    uint32_t index = 0;  // routine slot or call slot
    uint32_t generation = 0;
    bool isCall = false;

    friend bool operator<(const Timer& a, const Timer& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    }
};

// Timers ordered by due time. Most arrive in order (equal waits started in frame order), so they are
// appended to a sorted run (a vector read from a moving head) at O(1); the rare early one goes to a
// small heap beside it.
class TimerQueue {
public:
    void Push(const Timer& t) {
        if (mHead == mRun.size()) {
            mRun.clear();
            mHead = 0;
        }
        if (mRun.size() == mHead || !(t < mRun.back())) {
            mRun.push_back(t);
        } else {
            mHeap.push_back(t);
            std::push_heap(mHeap.begin(), mHeap.end(), Later);
        }
    }

    // Appends, in (due, sequence) order, every timer due by `now` that `keep` accepts, and drops the
    // due ones it refuses.
    template <class Keep>
    void TakeDue(double now, std::vector<Timer>& out, Keep&& keep) {
        for (;;) {
            const bool haveRun = mHead < mRun.size();
            const bool runFirst = haveRun && (mHeap.empty() || mRun[mHead] < mHeap.front());
            if (runFirst) {
                const Timer& t = mRun[mHead];
                if (t.due > now) {
                    break;
                }
                if (keep(t)) {
                    out.push_back(t);
                }
                ++mHead;
            } else {
                if (mHeap.empty() || mHeap.front().due > now) {
                    break;
                }
                if (keep(mHeap.front())) {
                    out.push_back(mHeap.front());
                }
                std::pop_heap(mHeap.begin(), mHeap.end(), Later);
                mHeap.pop_back();
            }
        }
        // Drop the consumed prefix once it outweighs what is left.
        if (mHead > 1024 && mHead * 2 > mRun.size()) {
            mRun.erase(mRun.begin(), mRun.begin() + static_cast<std::ptrdiff_t>(mHead));
            mHead = 0;
        }
    }

    size_t Size() const { return mRun.size() - mHead + mHeap.size(); }

private:
    static bool Later(const Timer& a, const Timer& b) { return b < a; }

    std::vector<Timer> mRun;
    size_t mHead = 0;
    std::vector<Timer> mHeap;
};

}  // namespace sorvi::runtime::detail
