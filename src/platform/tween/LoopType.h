#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/tween/EnumName.h"

namespace sorvi::tween {

// How a looping tween repeats.
enum class LoopType : uint8_t {
    Restart,      // every loop runs from the start value to the end value again
    Yoyo,         // odd loops play the even ones backwards: start to end, end to start, ...
    Incremental,  // every loop continues from where the last ended by the same change
};

inline constexpr std::array<EnumName<LoopType>, 3> kLoopTypeNames{{
    {"Restart", LoopType::Restart},
    {"Yoyo", LoopType::Yoyo},
    {"Incremental", LoopType::Incremental},
}};

constexpr std::string_view LoopTypeName(LoopType type) {
    return NameOf<LoopType>(kLoopTypeNames, type);
}
constexpr std::optional<LoopType> ParseLoopType(std::string_view name) {
    return ValueOf<LoopType>(kLoopTypeNames, name);
}

// A loop count that never ends.
inline constexpr int kEndless = -1;

}  // namespace sorvi::tween
