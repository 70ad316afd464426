#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/inventory/Item.h"
#include "platform/inventory/ItemObject.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::inventory {

// Shows equipped items on a character. The character's object tree holds one object per equippable
// definition, each with an ItemObject naming it (usually inactive). Equipping an item gives that
// object the item and activates it, so the components on it wake up with the item in reach;
// unequipping deactivates it.
class Equipper final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Equipper";

    Equipper() = default;

    // Equips `item` on its object: the ItemObject below this object (inactive ones included) whose
    // definition name is the item's, or else that of the nearest definition it inherits from. An item
    // that object or its slot already shows is unequipped first. An object that is already active is
    // switched off and on, so its components see the new item. False, with an error line, when there
    // is no item or no object for it; equipping an equipped item changes nothing.
    bool Equip(std::shared_ptr<Item> item);
    // Deactivates the item's object. The object keeps the item, so its disable hooks can still read it.
    // False when the item is not equipped.
    bool Unequip(const Item& item);
    void UnequipAll();

    bool IsEquipped(const Item& item) const;
    std::vector<std::shared_ptr<Item>> EquippedItems() const;
    // The object an item of `definition` would be equipped on, or null.
    ItemObject* FindItemObject(const ItemDefinition& definition) const;

private:
    struct Equipped {
        std::shared_ptr<Item> item;
        runtime::Ref<ItemObject> object;
    };
    void Purge();

    std::vector<Equipped> mEquipped;
};

}  // namespace sorvi::inventory
