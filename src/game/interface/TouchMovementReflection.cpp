/*
 * Declares the touch movement, camera-facing and target-following classes to the reflection
 * registry, with the enum that one of them uses as a field type.
 */
#include "game/interface/FollowXZ.h"
#include "game/interface/GerakKarakterSorviDev.h"
#include "game/interface/Registrations.h"
#include "game/interface/SorviDevUIHadapKamera.h"
#include "platform/input/TouchJoystick.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

// The virtual-axis pointers of GerakKarakterSorviDev are code state (the axes are reached by name):
// they are not declared, so a copy sets its axes up again.
void RegisterTouchMovement(reflect::Registry& registry) {
    using Axis = GerakKarakterSorviDev::AxisOption;
    // A value added to AxisOption needs its own entry in this list to have a name here.
    registry.Enum<Axis>("GerakKarakterSorviDev.AxisOption", {{"Both", Axis::Both},
                                                             {"OnlyHorizontal", Axis::OnlyHorizontal},
                                                             {"OnlyVertical", Axis::OnlyVertical}});
    // The use flags are listed without the axis pointers, so a flag can be true while its axis is
    // still null; Update tests both.
    registry.Class<GerakKarakterSorviDev>()
        .Field("joystick", &GerakKarakterSorviDev::joystick)
        .Field("axesToUse", &GerakKarakterSorviDev::axesToUse)
        .Field("horizontalAxisName", &GerakKarakterSorviDev::horizontalAxisName)
        .Field("verticalAxisName", &GerakKarakterSorviDev::verticalAxisName)
        .Field("m_UseX", &GerakKarakterSorviDev::m_UseX)
        .Field("m_UseY", &GerakKarakterSorviDev::m_UseY);
    // OnEnable overwrites this reference, with null when there is no main camera.
    registry.Class<SorviDevUIHadapKamera>().Field("cameraMain", &SorviDevUIHadapKamera::cameraMain);
    // Start replaces SaveY with the object's current height, so a value set earlier does not
    // outlast it.
    registry.Class<FollowXZ>()
        .Field("CharPos", &FollowXZ::CharPos)
        .Field("FollowSpeed", &FollowXZ::FollowSpeed)
        .Field("SaveY", &FollowXZ::SaveY);
}

}  // namespace sorvi::game
