#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::input {
class TouchJoystick;
class VirtualAxis;
}  // namespace sorvi::input

namespace sorvi::game {

// Feeds the touch joystick's two values into two named virtual axes, which the player's input reads
// while its device is the mobile one. The axes are set up at the end of the first frame (found by name
// when already registered, created otherwise); until then nothing is fed. Runs ahead of the player's
// input so that the stick moves the player in the same frame.
class GerakKarakterSorviDev : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "GerakKarakterSorviDev";
    static constexpr int kExecutionOrder = -60;

    enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    // --- Fields, in declared order ----------------------------------------------------------------
    runtime::Ref<input::TouchJoystick> joystick;            // designer: values from -1 to 1 on each axis
    AxisOption axesToUse = AxisOption::Both;                // designer: which axes are fed
    std::string horizontalAxisName = "Horizontal";          // designer
    std::string verticalAxisName = "Vertical";              // designer
    input::VirtualAxis* m_HorizontalVirtualAxis = nullptr;  // owned by the engine's VirtualAxes
    input::VirtualAxis* m_VerticalVirtualAxis = nullptr;
    bool m_UseX = false;  // false until the axes are set up
    bool m_UseY = false;

    void Start() override;
    void Update() override;

private:
    runtime::Routine SetUpAtEndOfFrame();
    void CreateVirtualAxes();

    bool mReportedNoJoystick = false;
};

}  // namespace sorvi::game
