#pragma once
#include <string_view>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace sorvi::render {

// An interface button.
class Button final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Button";

    runtime::Event<> onClick;  // run-time listeners; a copy starts with none
    // Designer bindings from the scene data, called after the listeners; copies keep them (their
    // targets inside the copied tree point at the copy).
    reflect::BoundEvent onClickBindings;

    // A press by the player (a scenario's `press PATH`): runs onClick, then onClickBindings, and returns true
    // when the button is enabled on an active object; otherwise writes one warning line, runs nothing,
    // returns false.
    bool Click();
};

}  // namespace sorvi::render
