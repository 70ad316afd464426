/*
 * Fetches the item object beside a component, treating one without an item as missing, so callers
 * can use the item of a non-null result unchecked.
 */
#include "game/equipment/ItemOnObject.h"

#include "platform/runtime/Engine.h"

namespace sorvi::game {

inventory::ItemObject* ItemOnObject(runtime::Component& binder, const std::string& who) {
    inventory::ItemObject* item = binder.GetComponent<inventory::ItemObject>();
    if (item == nullptr || item->GetItem() == nullptr) {
        binder.GetEngine().GetLog().Error(who + " ignored: no item on this object");
        return nullptr;
    }
    return item;
}

}  // namespace sorvi::game
