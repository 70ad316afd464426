/*
 * Draws take a queued value when there is one and otherwise run the generator, which stays
 * untouched by a queued draw. Next is the sole source of random bits: NextUnit scales them for
 * floats and for points in the sphere, and the integer Range maps them to its span. The same seed
 * and the same order of calls therefore give the same results.
 */
#include "platform/runtime/Random.h"

namespace sorvi::runtime {

void Random::Seed(uint64_t seed) {
    mState = 0;
    // An odd increment lets the state run through all 2^64 values before repeating.
    mIncrement = (seed << 1u) | 1u;
    Next();
    mState += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

uint32_t Random::Next() {
    uint64_t old = mState;
    mState = old * 6364136223846793005ULL + mIncrement;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for a 32-bit value, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
float Random::NextUnit() {
    return static_cast<float>(Next() >> 8u) * (1.0f / 16777215.0f);
}

bool Random::PopQueued(double& out) {
    if (mQueued.empty()) {
        return false;
    }
    out = mQueued.front();
    mQueued.pop_front();
    return true;
}

float Random::Value() {
    double queued = 0;
    return PopQueued(queued) ? static_cast<float>(queued) : NextUnit();
}

float Random::Range(float min, float max) {
    double queued = 0;
    if (PopQueued(queued)) {
        return static_cast<float>(queued);
    }
    return min + NextUnit() * (max - min);
}

int Random::Range(int min, int max) {
    // Equal bounds leave the queue alone too; a span of 0 would divide by zero below.
    if (min == max) {
        return min;
    }
    double queued = 0;
    if (PopQueued(queued)) {
        // Queued results are not checked against the bounds.
        return static_cast<int>(queued);
    }
    int lo = min < max ? min : max;
    int hi = min < max ? max : min;
    // Widened first, since hi - lo can exceed an int. Range(5, 2) has lo 2 and span 3; a draw of
    // 0x80000000 gives a high half of 1, so the result is 3.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Lemire's multiply-and-reject keeps every value equally likely.
    uint64_t product = static_cast<uint64_t>(Next()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, always below span, so the division is skipped when low is already
        // large enough.
        auto threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            product = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(lo + static_cast<int64_t>(product >> 32u));
}

Vector3 Random::InsideUnitSphere() {
    if (!mQueuedPoints.empty()) {
        Vector3 p = mQueuedPoints.front();
        mQueuedPoints.pop_front();
        return p;
    }
    // About half of the cube's points lie in the sphere, so the number of draws per call varies.
    for (;;) {
        Vector3 p{NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

}  // namespace sorvi::runtime
