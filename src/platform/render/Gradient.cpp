/*
 * Evaluates a gradient by blending its colour keys and its alpha keys separately, then joining the
 * two results. Blend needs at least one key, so Evaluate checks for empty lists first and keeps
 * its defaults for them.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace sorvi::render {
namespace {

// Linear blend over the keys in time order (sorted on a copy only when listed out of order);
// `value(key)` extracts what is blended.
template <class Key, class Get, class Mix>
auto Blend(const std::vector<Key>& listed, float t, Get value, Mix mix) {
    const auto byTime = [](const Key& a, const Key& b) { return a.time < b.time; };
    std::vector<Key> sortedCopy;
    const std::vector<Key>* sorted = &listed;
    if (!std::is_sorted(listed.begin(), listed.end(), byTime)) {
        sortedCopy = listed;
        // Stable, so keys with equal times keep their listed order. Two keys at 0.5 then make a
        // hard step: the first holds up to 0.5 and the second starts just after.
        std::stable_sort(sortedCopy.begin(), sortedCopy.end(), byTime);
        sorted = &sortedCopy;
    }
    const std::vector<Key>& keys = *sorted;
    if (t <= keys.front().time) {
        return value(keys.front());
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // Earlier keys were passed, so t lies after a and no later than b. With keys at 0.2
            // and 0.6, t = 0.3 gives k = 0.1 / 0.4 = 0.25.
            const float k = span > 0.0f ? (t - a.time) / span : 1.0f;
            return mix(value(a), value(b), k);
        }
    }
    return value(keys.back());
}

}  // namespace

runtime::Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    runtime::Color rgb = runtime::Color::White();
    if (!colorKeys.empty()) {
        rgb = Blend(
            colorKeys, t, [](const GradientColorKey& k) { return k.color; },
            [](runtime::Color a, runtime::Color b, float k) { return runtime::Color::Lerp(a, b, k); });
    }
    float alpha = 1.0f;
    if (!alphaKeys.empty()) {
        alpha = Blend(
            alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float k) { return a * (1.0f - k) + b * k; });
    }
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace sorvi::render
