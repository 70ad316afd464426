#include "platform/inventory/Interactable.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"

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
        // One failing binding does not keep the others from running.
        runtime::Guarded(GetEngine().GetLog(), *this, "an interact callback", callback);
    }
    interactEvent.Invoke(GetEngine());
    return true;
}

}  // namespace sorvi::inventory
