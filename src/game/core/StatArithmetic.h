#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace sorvi::game {

// Statistics are 32-bit signed integers without clamping: sums wrap around in two's complement, as
// the game's numbers always have, instead of overflowing into undefined behaviour.
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapNegate(int32_t a) {
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}
constexpr int32_t WrapMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// A float to a 32-bit integer, dropping the fraction toward zero. Values past the range saturate at
// its ends and NaN gives 0, where a plain conversion would be undefined.
inline int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace sorvi::game
