#pragma once
#include <vector>

namespace sorvi::render {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope (value per unit of time) arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

// A float as a function of time, through keys joined by cubic Hermite segments: each segment runs
// from its first key's value with that key's out-tangent to its second key's value with that key's
// in-tangent. Before the first key and after the last the end values hold. Keys may be listed in any
// order; an empty curve reads 0.
struct AnimationCurve {
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
};

}  // namespace sorvi::render
