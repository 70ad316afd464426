/*
 * Runs a drop action by name: creates it, calls it once and destroys it on return.
 */
#include "platform/inventory/DropActionRegistry.h"

namespace sorvi::inventory {

bool DropActionRegistry::Drop(std::string_view name, const DropHandler& handler) const {
    std::unique_ptr<DropAction> action = Create(name);
    if (action == nullptr) {
        return false;
    }
    action->Drop(handler);
    return true;
}

}  // namespace sorvi::inventory
