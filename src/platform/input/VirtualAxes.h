#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/VirtualAxis.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::input {

// The registry of named virtual axes of one Engine: `engine.GetService<VirtualAxes>()`. Axes are shared
// by name and stay registered (with their last value) after whatever created them is gone, until the
// Engine ends.
class VirtualAxes final : public runtime::Service {
public:
    explicit VirtualAxes(runtime::Engine& engine) : mEngine(engine) {}

    bool AxisExists(std::string_view name) const { return Find(name) != nullptr; }
    // The registered axis of this name, or nullptr.
    VirtualAxis* GetAxis(std::string_view name) const { return Find(name); }
    // Creates an axis and registers it under its name. A name already registered is refused with an
    // error line and the registered axis is returned, so two creators never split one axis in two.
    VirtualAxis& CreateAxis(std::string name);
    // The registered axis of this name, created when missing.
    VirtualAxis& GetOrCreateAxis(std::string name);
    // Sets the value of a registered axis; an unknown name writes an error line and changes nothing.
    void SetAxisValue(std::string_view name, float value);
    // The value of a registered axis, 0 for an unknown name.
    float GetAxisValue(std::string_view name) const;
    size_t Count() const { return mAxes.size(); }

private:
    VirtualAxis* Find(std::string_view name) const;

    runtime::Engine& mEngine;
    std::vector<std::unique_ptr<VirtualAxis>> mAxes;
};

}  // namespace sorvi::input
