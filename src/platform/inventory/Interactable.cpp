#include "platform/inventory/Interactable.h"

#include <exception>

#include "platform/runtime/Engine.h"

namespace sorvi::inventory {

bool Interactable::Interact() {
    if (!IsInteractable()) {
        return false;
    }
    const std::vector<std::function<void()>> callbacks = onInteract;  // callbacks may change the list
    for (const auto& callback : callbacks) {
        if (!callback) {
            continue;
        }
        try {
            callback();
        } catch (const std::exception& e) {
            // One failing binding does not keep the others from running.
            GetEngine().GetLog().Error(Describe() + ": an interact callback failed: " + e.what());
        }
    }
    interactEvent.Invoke(GetEngine());
    return true;
}

}  // namespace sorvi::inventory
