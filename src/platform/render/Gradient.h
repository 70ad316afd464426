#pragma once
#include <vector>

#include "platform/runtime/Color.h"

namespace sorvi::render {

struct GradientColorKey {
    runtime::Color color;  // its alpha is not used: alpha comes from the alpha keys
    float time = 0.0f;     // position, 0 to 1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // position, 0 to 1
};

// A colour as a function of a position from 0 to 1: colour keys and alpha keys, each blended linearly
// between neighbouring keys and held constant before the first and after the last key. Keys may be
// listed in any order. No colour keys read as white, no alpha keys as opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    // `t` is clamped to 0..1.
    runtime::Color Evaluate(float t) const;
};

}  // namespace sorvi::render
