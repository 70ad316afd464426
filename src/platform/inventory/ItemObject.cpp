/*
 * Makes the object's item when it wakes and passes attribute reads on to that item.
 */
#include "platform/inventory/ItemObject.h"

#include "platform/inventory/ItemDatabaseService.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {

void ItemObject::Awake() {
    // An item set before waking is kept. When CreateItem knows no such name it returns null, and
    // later reads give none.
    if (mItem == nullptr && !definitionName.empty()) {
        mItem = GetEngine().GetService<ItemDatabaseService>().CreateItem(definitionName);
    }
}

std::optional<int32_t> ItemObject::GetInt(std::string_view name) const {
    return mItem != nullptr ? mItem->GetInt(name) : std::nullopt;
}

std::optional<bool> ItemObject::GetBool(std::string_view name) const {
    return mItem != nullptr ? mItem->GetBool(name) : std::nullopt;
}

}  // namespace sorvi::inventory
