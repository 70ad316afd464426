#pragma once
#include <cmath>
#include <optional>

namespace sorvi::runtime {

// Every finite double below this magnitude rounds to a finite float; this one and above round to
// infinity. It lies half a float step above the largest float, so the text of FLT_MAX as its
// shortest float decimal ("3.4028235e+38", a hair above the float itself) still reads back as it.
inline constexpr double kFloatRangeEnd = 0x1.ffffffp+127;

// The float nearest to `d` (rounded to nearest, -0 kept, tiny values to denormals or zero), or none
// when `d` is not finite or rounds beyond the float range. Every reader of outside numbers into a
// float goes through this, so a float the game wrote always reads back as itself.
inline std::optional<float> NarrowToFloat(double d) {
    if (!(std::fabs(d) < kFloatRangeEnd)) {  // also refuses NaN
        return std::nullopt;
    }
    return static_cast<float>(d);
}

}  // namespace sorvi::runtime
