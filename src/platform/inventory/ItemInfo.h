#pragma once
#include <memory>
#include <string>

#include "platform/inventory/Fwd.h"
#include "platform/inventory/Item.h"
#include "platform/runtime/Ref.h"

namespace sorvi::inventory {

// What is known of one stack of an item at the moment it was asked for: the item, the amount, and
// where it is held. The empty item information (no item) stands for "none" and for an empty hotbar slot.
struct ItemInfo {
    std::shared_ptr<Item> item;
    int32_t amount = 0;
    std::string collection;             // name of the holding collection; empty when none
    runtime::Ref<Inventory> inventory;  // the holding inventory; none when not held

    bool IsEmpty() const { return item == nullptr; }
    explicit operator bool() const { return item != nullptr; }
    // The same item (by ID), whatever the amounts; two empty infos never match.
    bool SameItem(const ItemInfo& other) const {
        return item != nullptr && other.item != nullptr && item->GetId() == other.item->GetId();
    }
};

}  // namespace sorvi::inventory
