#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"

namespace sorvi::inventory {

// Something the player can use by interacting with it: a pickup, a chest, a door. Raises its
// interact event when the player interacts while it is interactable and enabled.
class Interactable final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Interactable";

    // Designer: whether the player can interact with it now (pickups start off and are switched on).
    bool interactable = true;
    // Designer-bound and game callbacks, raised in order on each interaction.
    std::vector<std::function<void()>> onInteract;
    // Designer: the bindings a scene file gives (its "onInteract"), called after the callbacks above.
    reflect::BoundEvent interactEvent;

    void SetInteractable(bool value) { interactable = value; }
    // The flag set, the component enabled and its object active.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Raises the interact event when interactable; true when it did. A callback may disable or
    // destroy this component, or add callbacks: the ones of this interaction run to the end. A
    // callback that throws writes an error line and the next one still runs.
    bool Interact();
};

}  // namespace sorvi::inventory
