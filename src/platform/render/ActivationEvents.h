#pragma once
#include <string_view>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"

namespace sorvi::render {

// Scene wiring around an object's visibility: designer bindings called when the object is shown
// (`onEnable`) and two bindable operations that show or hide the object itself, so that an event of
// one component can reveal a button or a panel.
class ActivationEvents final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ActivationEvents";

    // Called in order each time this component goes live (its object shown, or the component enabled).
    reflect::BoundEvent onEnable;

    // Activates (deactivates) this component's own object; callable while the object is hidden.
    void Show();
    void Hide();

    void OnEnable() override;
};

}  // namespace sorvi::render
