#pragma once
#include <string_view>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"

namespace sorvi::game {

// Turns its object's showing and hiding into designer-bound events (the pause panel calls
// SistemPause.btn_pause through them).
class UI_CheckPause : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "UI_CheckPause";

    reflect::BoundEvent OnEnables;   // designer: called each time the object is shown
    reflect::BoundEvent OnDisables;  // designer: called each time it is hidden

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sorvi::game
