/*
 * Start launches a routine that resolves the chosen virtual axes at the end of the frame, and
 * Update then copies the joystick's values into them. The use flags and axis pointers are the
 * state the two share: an axis is fed only when its flag and its pointer are both set.
 */
#include "game/interface/GerakKarakterSorviDev.h"

#include "platform/input/TouchJoystick.h"
#include "platform/input/VirtualAxes.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void GerakKarakterSorviDev::Start() {
    StartRoutine(SetUpAtEndOfFrame());
}

runtime::Routine GerakKarakterSorviDev::SetUpAtEndOfFrame() {
    co_await runtime::EndOfFrame();
    CreateVirtualAxes();
}

void GerakKarakterSorviDev::CreateVirtualAxes() {
    // OnlyHorizontal gives m_UseX true and m_UseY false, so just the horizontal axis is looked up
    // and the vertical pointer is left as it was.
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    auto& axes = GetEngine().GetService<input::VirtualAxes>();
    if (m_UseX) {
        m_HorizontalVirtualAxis = &axes.GetOrCreateAxis(horizontalAxisName);
    }
    if (m_UseY) {
        m_VerticalVirtualAxis = &axes.GetOrCreateAxis(verticalAxisName);
    }
}

void GerakKarakterSorviDev::Update() {
    // Flags set from data before the set-up have no axis yet: nothing is fed until it has run.
    const bool feedX = m_UseX && m_HorizontalVirtualAxis != nullptr;
    const bool feedY = m_UseY && m_VerticalVirtualAxis != nullptr;
    if (!feedX && !feedY) {
        return;
    }
    const input::TouchJoystick* stick = joystick.Get();
    if (stick == nullptr) {
        // The flag is not reset, so a joystick lost a second time goes unreported.
        if (!mReportedNoJoystick) {
            mReportedNoJoystick = true;
            GetEngine().GetLog().Error(Describe() + ": no joystick; the virtual axes are not fed");
        }
        return;
    }
    if (feedX) {
        m_HorizontalVirtualAxis->Update(stick->Horizontal());
    }
    if (feedY) {
        m_VerticalVirtualAxis->Update(stick->Vertical());
    }
}

}  // namespace sorvi::game
