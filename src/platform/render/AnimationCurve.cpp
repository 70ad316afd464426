/*
 * Evaluates a curve by finding the first key at or after the given time and blending towards it
 * from the key before.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>

namespace sorvi::render {
namespace {

float Segment(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;  // two keys at one time: a jump
    }
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span on both
    // below.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    const auto byTime = [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; };
    std::vector<Keyframe> sortedCopy;
    const std::vector<Keyframe>* sorted = &keys;
    // Only an unsorted curve pays for a copy, on each call; the stable sort keeps keys at one time
    // in their listed order.
    if (!std::is_sorted(keys.begin(), keys.end(), byTime)) {
        sortedCopy = keys;
        std::stable_sort(sortedCopy.begin(), sortedCopy.end(), byTime);
        sorted = &sortedCopy;
    }
    const std::vector<Keyframe>& k = *sorted;
    if (time <= k.front().time) {
        return k.front().value;
    }
    for (size_t i = 1; i < k.size(); ++i) {
        // At a jump the first key wins: with values 3 and 7 both at time 1, time 1 reads 3.
        if (time <= k[i].time) {
            return Segment(k[i - 1], k[i], time);
        }
    }
    return k.back().value;
}

}  // namespace sorvi::render
