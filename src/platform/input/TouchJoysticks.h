#pragma once
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"

namespace sorvi::input {

class TouchJoystick;

// The enabled joysticks of one Engine, fed from Input in the input phase of every frame.
class TouchJoysticks final : public runtime::Service {
public:
    explicit TouchJoysticks(runtime::Engine& engine);

    void Add(TouchJoystick& joystick);
    void Remove(const TouchJoystick& joystick);

private:
    void FeedAll();

    runtime::Engine& mEngine;
    std::vector<runtime::Ref<TouchJoystick>> mJoysticks;
};

}  // namespace sorvi::input
