/*
 * Turns linear progress into eased progress with stateless closed-form formulas, picked at compile
 * time by an Ease template argument. WithEase bridges from a runtime Ease to that argument: it
 * calls the caller's templated functor with the matching constant, and the functor in turn runs
 * EaseCurve for it. The power and bounce families share the small helpers, while the other curves
 * are written out in place. Results start at 0 and end at 1 up to rounding, but Back and Elastic
 * leave that range in between, so whoever applies them must interpolate without clamping.
 */
#pragma once
#include <cmath>

#include "platform/tween/Ease.h"

namespace sorvi::tween::detail {

// The easing curves, one instance per easing, for a progress t already clamped to [0, 1]. Evaluate
// dispatches to these and the tween frame calls them for runs of tweens of one easing, so both use
// the very same formulas (bit-identical results either way).

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kBack = 1.70158f;              // overshoot of the Back curves (about 10 %)
// InOutBack halves its curve's height, so the raw dip has to be about 20 % to show as 10 %; the
// factor 1.525 raises the constant to about 2.595, which gives that.
inline constexpr float kBackInOut = kBack * 1.525f;   // the same overshoot for each half of InOutBack
inline constexpr float kElastic = 2.0f * kPi / 3.0f;  // period 0.3 of the Elastic curves
// Multiplied by 20t in InOutElastic, so one oscillation lasts 4.5 / 20 = 0.225 of the whole tween.
inline constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas with the same steepness, each shifted to its own centre and lifted so that
// neighbours meet at 1. Since n = d * d, the first reaches 1 exactly at t = 1/d; the later ones
// bottom out at 0.75, 0.9375 and 0.984375. Changing one constant alone opens a jump between
// pieces. Example: t = 0.5 lies in the second piece, becomes about -0.0455 and gives 0.015625 +
// 0.75 = 0.765625.
inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// x^n for the small powers of the polynomial families (2 to 5), without a call to pow.
inline float IntPow(float x, int n) {
    // Starts from x itself, so n must be at least 1; n = 3 multiplies twice.
    float r = x;
    for (int i = 1; i < n; ++i) {
        r *= x;
    }
    return r;
}

// 1 - (1 - t)^n, and the InOut form: each half is the In or Out curve squeezed into half the time.
inline float OutPow(float t, int n) {
    return 1.0f - IntPow(1.0f - t, n);
}
inline float InOutPow(float t, int n) {
    // The factor 2^(n-1) is (2t)^n halved. For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t =
    // 0.75 gives 1 - 0.125 / 2 = 0.9375; both halves meet at 0.5.
    return t < 0.5f ? IntPow(2.0f, n - 1) * IntPow(t, n) : 1.0f - IntPow(-2.0f * t + 2.0f, n) / 2.0f;
}

template <Ease E>
inline float EaseCurve(float t) {
    // The untaken branches are discarded at compile time, so an instantiation holds one formula
    // and no test of the easing.
    if constexpr (E == Ease::Linear) {
        return t;
    } else if constexpr (E == Ease::InSine) {
        return 1.0f - std::cos(t * kPi / 2.0f);
    } else if constexpr (E == Ease::OutSine) {
        return std::sin(t * kPi / 2.0f);
    } else if constexpr (E == Ease::InOutSine) {
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    } else if constexpr (E == Ease::InQuad) {
        return t * t;
    } else if constexpr (E == Ease::OutQuad) {
        // Expanded form of 1 - (1 - t)^2: t = 0.5 gives 0.75.
        return t * (2.0f - t);
    } else if constexpr (E == Ease::InOutQuad) {
        return t < 0.5f ? 2.0f * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
    } else if constexpr (E == Ease::InCubic) {
        return t * t * t;
    } else if constexpr (E == Ease::OutCubic) {
        return OutPow(t, 3);
    } else if constexpr (E == Ease::InOutCubic) {
        return InOutPow(t, 3);
    } else if constexpr (E == Ease::InQuart) {
        return t * t * t * t;
    } else if constexpr (E == Ease::OutQuart) {
        return OutPow(t, 4);
    } else if constexpr (E == Ease::InOutQuart) {
        return InOutPow(t, 4);
    } else if constexpr (E == Ease::InQuint) {
        return t * t * t * t * t;
    } else if constexpr (E == Ease::OutQuint) {
        return OutPow(t, 5);
    } else if constexpr (E == Ease::InOutQuint) {
        return InOutPow(t, 5);
    } else if constexpr (E == Ease::InExpo) {
        // The power is still 2^-10, about 0.001, at t = 0, so the start is pinned to keep a tween
        // from beginning with a small jump.
        return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    } else if constexpr (E == Ease::OutExpo) {
        // Mirror case: without the pin the curve would stop at about 0.999 and miss the end value.
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    } else if constexpr (E == Ease::InOutExpo) {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    } else if constexpr (E == Ease::InCirc) {
        // Depends on t being clamped: above 1 the root's argument turns negative and the result is
        // NaN.
        return 1.0f - std::sqrt(1.0f - t * t);
    } else if constexpr (E == Ease::OutCirc) {
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    } else if constexpr (E == Ease::InOutCirc) {
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    } else if constexpr (E == Ease::InBack) {
        // Negative early on, so the value first backs away from the end: t = 0.5 gives about
        // -0.088.
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    } else if constexpr (E == Ease::OutBack) {
        // u runs from -1 to 0, which mirrors InBack; t = 0.5 gives about 1.088, past the end
        // value.
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    } else if constexpr (E == Ease::InOutBack) {
        const float u = 2.0f * t;
        return t < 0.5f ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f
                        : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) /
                              2.0f;
    } else if constexpr (E == Ease::InElastic) {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    } else if constexpr (E == Ease::OutElastic) {
        // At t = 1 the decaying wave still adds about 0.0005, so the ends are returned exactly.
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    } else if constexpr (E == Ease::InOutElastic) {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        // The phase 11.125 puts the sine at -1 when t = 0.5, so both halves meet there at 0.5.
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                         2.0f
                   : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) /
                             2.0f +
                         1.0f;
    } else if constexpr (E == Ease::InBounce) {
        return 1.0f - OutBounce(1.0f - t);
    } else if constexpr (E == Ease::OutBounce) {
        return OutBounce(t);
    } else {
        // An enumerator added without its own branch fails to compile here instead of silently
        // easing as InOutBounce.
        static_assert(E == Ease::InOutBounce, "every easing has its curve");
        // Each half runs a full bounce at double speed and half height: t = 0.75 uses
        // OutBounce(0.5) and gives (1 + 0.765625) / 2 = 0.8828125.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
}

// Calls `fn.template operator()<E>()` for the easing E that `ease` names (Linear for a value outside
// the enum), so that a caller dispatches once and then runs code made for that one easing.
template <class Fn>
inline decltype(auto) WithEase(Ease ease, Fn&& fn) {
    // Every instantiation of fn must return the same type, as decltype(auto) deduces one type from
    // all the returns. A new enumerator needs a case here as well, or it runs as Linear.
    switch (ease) {
        case Ease::InSine:
            return fn.template operator()<Ease::InSine>();
        case Ease::OutSine:
            return fn.template operator()<Ease::OutSine>();
        case Ease::InOutSine:
            return fn.template operator()<Ease::InOutSine>();
        case Ease::InQuad:
            return fn.template operator()<Ease::InQuad>();
        case Ease::OutQuad:
            return fn.template operator()<Ease::OutQuad>();
        case Ease::InOutQuad:
            return fn.template operator()<Ease::InOutQuad>();
        case Ease::InCubic:
            return fn.template operator()<Ease::InCubic>();
        case Ease::OutCubic:
            return fn.template operator()<Ease::OutCubic>();
        case Ease::InOutCubic:
            return fn.template operator()<Ease::InOutCubic>();
        case Ease::InQuart:
            return fn.template operator()<Ease::InQuart>();
        case Ease::OutQuart:
            return fn.template operator()<Ease::OutQuart>();
        case Ease::InOutQuart:
            return fn.template operator()<Ease::InOutQuart>();
        case Ease::InQuint:
            return fn.template operator()<Ease::InQuint>();
        case Ease::OutQuint:
            return fn.template operator()<Ease::OutQuint>();
        case Ease::InOutQuint:
            return fn.template operator()<Ease::InOutQuint>();
        case Ease::InExpo:
            return fn.template operator()<Ease::InExpo>();
        case Ease::OutExpo:
            return fn.template operator()<Ease::OutExpo>();
        case Ease::InOutExpo:
            return fn.template operator()<Ease::InOutExpo>();
        case Ease::InCirc:
            return fn.template operator()<Ease::InCirc>();
        case Ease::OutCirc:
            return fn.template operator()<Ease::OutCirc>();
        case Ease::InOutCirc:
            return fn.template operator()<Ease::InOutCirc>();
        case Ease::InBack:
            return fn.template operator()<Ease::InBack>();
        case Ease::OutBack:
            return fn.template operator()<Ease::OutBack>();
        case Ease::InOutBack:
            return fn.template operator()<Ease::InOutBack>();
        case Ease::InElastic:
            return fn.template operator()<Ease::InElastic>();
        case Ease::OutElastic:
            return fn.template operator()<Ease::OutElastic>();
        case Ease::InOutElastic:
            return fn.template operator()<Ease::InOutElastic>();
        case Ease::InBounce:
            return fn.template operator()<Ease::InBounce>();
        case Ease::OutBounce:
            return fn.template operator()<Ease::OutBounce>();
        case Ease::InOutBounce:
            return fn.template operator()<Ease::InOutBounce>();
        case Ease::Linear:
            break;
    }
    return fn.template operator()<Ease::Linear>();
}

}  // namespace sorvi::tween::detail
