#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/tween/EnumName.h"

namespace sorvi::tween {

// Easing curves: how a tween's progress (0..1 of its duration) maps to its progress in value. The
// In form starts slow, Out ends slow, InOut does both. Back overshoots by 1.70158; Elastic and Bounce
// oscillate around the end (Out) or the start (In).
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing every new tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Every easing with its name ("OutQuad"), in declaration order: the table the reflection and data
// loaders register.
inline constexpr std::array<EnumName<Ease>, 31> kEaseNames{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

// "OutQuad" for Ease::OutQuad; empty for a value outside the enum.
constexpr std::string_view EaseName(Ease ease) {
    return NameOf<Ease>(kEaseNames, ease);
}
// The easing named exactly `name`, or nothing.
constexpr std::optional<Ease> ParseEase(std::string_view name) {
    return ValueOf<Ease>(kEaseNames, name);
}

// The eased progress for progress `t`, clamped to [0, 1] first. 0 maps to 0 and 1 to 1 for every
// easing; Back and Elastic leave [0, 1] in between. A value outside the enum counts as Linear.
float Evaluate(Ease ease, float t);

}  // namespace sorvi::tween
