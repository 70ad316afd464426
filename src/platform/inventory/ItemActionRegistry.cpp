/*
 * Makes a new action for each call, asks it whether it may run, invokes it and destroys it on
 * return.
 */
#include "platform/inventory/ItemActionRegistry.h"

namespace sorvi::inventory {

bool ItemActionRegistry::TryInvoke(std::string_view name, const ItemInfo& info, ItemUser& user) const {
    std::unique_ptr<ItemAction> action = Create(name);
    if (action == nullptr || !action->CanInvoke(info, user)) {
        return false;
    }
    action->Invoke(info, user);
    return true;
}

}  // namespace sorvi::inventory
