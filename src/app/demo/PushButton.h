#pragma once
#include <string_view>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"

namespace sorvi::app::demo {

// The demonstration's button: a press runs its designer-bound `onClick`. Stands in for the interface
// package's Button in the bundled content.
class PushButton final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "PushButton";

    bool Interactable = true;
    reflect::BoundEvent onClick;

    // A press by the player: runs onClick and returns true when the button is enabled, interactable
    // and on an active object; otherwise writes one warning line and returns false.
    bool Click();
};

}  // namespace sorvi::app::demo
