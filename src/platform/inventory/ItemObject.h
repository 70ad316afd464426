#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/inventory/Item.h"
#include "platform/runtime/Component.h"

namespace sorvi::inventory {

// Puts an item on a scene object: the equipped model of a weapon, a pickup, the player's stat item.
// Other components of the object reach the item through it (`GetComponent<ItemObject>()->GetItem()`).
class ItemObject final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ItemObject";

    // Designer: the definition this object shows. The equipper picks the object by it; when the
    // object wakes without an item, it makes one of this definition.
    std::string definitionName;
    // Designer: the equip slot ("Weapon", "Ring"); equipping another item into a slot with the same
    // non-empty name unequips the one there first. Empty: no slot.
    std::string slot;

    ItemObject() = default;

    void Awake() override;

    // Null until an item is set or made.
    const std::shared_ptr<Item>& GetItem() const { return mItem; }
    void SetItem(std::shared_ptr<Item> item) { mItem = std::move(item); }

    // An integer attribute of the item (see Item::FindAttribute for the lookup order); none when
    // there is no item, no such attribute, or it has another type.
    std::optional<int32_t> GetInt(std::string_view name) const;
    std::optional<bool> GetBool(std::string_view name) const;

private:
    std::shared_ptr<Item> mItem;
};

}  // namespace sorvi::inventory
