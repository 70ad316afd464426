#pragma once
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace sorvi::testing {

// The floats at the edges of the format: a reader that narrows through double with the wrong bound,
// or drops the sign of zero, fails one of these.
inline constexpr float kFloatEdges[] = {
    std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::max(),
    std::numeric_limits<float>::min(),  // the smallest normal
    -std::numeric_limits<float>::min(),
    std::numeric_limits<float>::denorm_min(),
    -std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::min() - std::numeric_limits<float>::denorm_min(),  // the largest denormal
    -0.0f,
    0.0f,
    0.1f,
    1.0f + std::numeric_limits<float>::epsilon(),
    16777217.0f,  // 2^24 + 1 rounds to 2^24 as a float: still the float itself
    3.0e38f,
};

// The one float whose shortest text, read as a double and then rounded to a float, lands on the next
// float up (found by trying every float).
inline constexpr float kDoubleRoundingFloat = std::bit_cast<float>(0x15ae43fdu);

inline uint32_t FloatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The shortest text that reads back as `f` ("3.4028235e+38", "-0", "1e-45").
inline std::string ShortestText(float f) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::string(buffer, result.ptr);
}

}  // namespace sorvi::testing
