/*
 * Clamps progress, then turns the runtime easing into a template argument that picks the curve.
 */
#include "platform/tween/Ease.h"

#include <algorithm>

#include "platform/tween/detail/EaseCurve.h"

namespace sorvi::tween {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return detail::WithEase(ease, [t]<Ease E>() { return detail::EaseCurve<E>(t); });
}

}  // namespace sorvi::tween
