#pragma once
#include <cstdint>
#include <deque>

#include "platform/runtime/Vector3.h"

namespace sorvi::runtime {

// The one seedable generator of an Engine (PCG32, so sequences are the same on every platform).
// Tests can queue exact results: each queued value is returned by the next draw of that kind instead
// of a generated one.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);

    // A float in [0, 1], both ends included.
    float Value();
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // An integer in [min, max): the lower bound included, the upper excluded. Equal bounds give the
    // lower bound without drawing; reversed bounds draw from [max, min).
    int Range(int min, int max);
    // A point inside or on the unit sphere.
    Vector3 InsideUnitSphere();

    // Test hooks: the next scalar draws (Value, both Range forms) return these values in order; an
    // integer draw truncates toward zero. InsideUnitSphere has its own queue.
    void QueueDraw(double value) { mQueued.push_back(value); }
    void QueueInsideUnitSphere(Vector3 point) { mQueuedPoints.push_back(point); }
    size_t QueuedDraws() const { return mQueued.size(); }
    void ClearQueue() {
        mQueued.clear();
        mQueuedPoints.clear();
    }

private:
    uint32_t Next();
    float NextUnit();
    bool PopQueued(double& out);

    uint64_t mState = 0;
    uint64_t mIncrement = 0;
    std::deque<double> mQueued;
    std::deque<Vector3> mQueuedPoints;
};

}  // namespace sorvi::runtime
