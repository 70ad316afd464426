/*
 * Registers the joystick's three designer settings by name, leaving out its current deflection,
 * which is run-time state that Feed overwrites.
 */
#include "platform/input/InputReflection.h"

#include "platform/input/TouchJoystick.h"
#include "platform/reflect/Registry.h"

namespace sorvi::input {

void RegisterInput(reflect::Registry& registry) {
    registry.Class<TouchJoystick>()
        .Field("deadZone", &TouchJoystick::deadZone)
        .Field("snapHorizontal", &TouchJoystick::snapHorizontal)
        .Field("snapVertical", &TouchJoystick::snapVertical);
}

}  // namespace sorvi::input
