#include "platform/render/Slider.h"

#include <algorithm>

#include "platform/runtime/Engine.h"

namespace sorvi::render {

float Slider::Clamped(float v) const {
    // A designer who swapped the bounds still gets a value between them.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    return std::clamp(v, low, high);
}

void Slider::SetValue(float wanted) {
    const float next = Clamped(wanted);
    if (next == GetValue()) {
        return;
    }
    value = next;
    if (onValueChanged.ListenerCount() > 0) {  // a slider not yet on an object has no listeners
        onValueChanged.Invoke(GetEngine().GetLog(), Describe(), "onValueChanged", next);
    }
    if (!onValueChangedBindings.Empty()) {
        onValueChangedBindings.Invoke(GetEngine());
    }
}

void Slider::SetValueWithoutNotify(float wanted) {
    value = Clamped(wanted);
}

}  // namespace sorvi::render
