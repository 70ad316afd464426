#pragma once
#include <string_view>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace sorvi::render {

// An interface slider holding a value between minValue and maxValue.
class Slider final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Slider";

    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Called with the new value whenever SetValue changes the value.
    runtime::Event<float> onValueChanged;
    // Designer bindings from the scene data (constant arguments), called after the listeners whenever
    // SetValue changes the value; copies keep them.
    reflect::BoundEvent onValueChangedBindings;

    float value = 0.0f;  // designer value (clamped to minValue..maxValue when read or set)

    float GetValue() const { return Clamped(value); }
    // Clamps to minValue..maxValue; when that changes the value, onValueChanged and then
    // onValueChangedBindings run.
    void SetValue(float wanted);
    // The same without calling onValueChanged (restoring a shown value).
    void SetValueWithoutNotify(float wanted);

private:
    float Clamped(float v) const;
};

}  // namespace sorvi::render
