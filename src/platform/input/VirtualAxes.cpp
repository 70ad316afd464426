/*
 * Stores named axes and finds them by a linear search on the exact name, which every operation by
 * name goes through. Creating a duplicate or setting an unknown axis logs an error, while reading
 * an unknown one quietly gives 0.
 */
#include "platform/input/VirtualAxes.h"

#include "platform/runtime/Engine.h"

namespace sorvi::input {

VirtualAxis* VirtualAxes::Find(std::string_view name) const {
    for (const auto& axis : mAxes) {
        if (axis->GetName() == name) {
            return axis.get();
        }
    }
    return nullptr;
}

VirtualAxis& VirtualAxes::CreateAxis(std::string name) {
    if (VirtualAxis* existing = Find(name)) {
        mEngine.GetLog().Error(
            "Virtual axis '" + name +
            "' is already registered; the registered axis is used (check AxisExists first)");
        return *existing;
    }
    // Each axis has its own heap allocation, so references handed out earlier stay valid when the
    // vector grows.
    mAxes.push_back(std::make_unique<VirtualAxis>(std::move(name)));
    return *mAxes.back();
}

VirtualAxis& VirtualAxes::GetOrCreateAxis(std::string name) {
    if (VirtualAxis* existing = Find(name)) {
        return *existing;
    }
    // The name is known to be missing here, so CreateAxis does not reach its duplicate error.
    return CreateAxis(std::move(name));
}

void VirtualAxes::SetAxisValue(std::string_view name, float value) {
    if (VirtualAxis* axis = Find(name)) {
        axis->Update(value);
        return;
    }
    mEngine.GetLog().Error("Virtual axis '" + std::string(name) +
                           "' is not registered; its value was not set (create it first)");
}

float VirtualAxes::GetAxisValue(std::string_view name) const {
    const VirtualAxis* axis = Find(name);
    return axis != nullptr ? axis->GetValue() : 0.0f;
}

}  // namespace sorvi::input
