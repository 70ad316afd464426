#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/ItemInfo.h"
#include "platform/runtime/Component.h"

namespace sorvi::inventory {

// A character's (or chest's) items, in named collections; the first one is the main collection.
// Adding goes to the main collection; queries and removal by definition look at every collection,
// the main one first.
class Inventory final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Inventory";
    static constexpr std::string_view kDefaultCollection = "Main";

    // Designer: the collection names, main first. Read when the inventory is first used; an empty
    // list gives one collection named "Main", and a repeated name is dropped with an error line.
    std::vector<std::string> collectionNames{std::string(kDefaultCollection)};

    Inventory() = default;
    // Its collections and items are its own: a copy is made through the registered fields only.
    Inventory(const Inventory&) = delete;

    ItemCollection& MainCollection() const;
    ItemCollection* FindCollection(std::string_view name) const;
    const std::vector<std::unique_ptr<ItemCollection>>& Collections() const;

    // Adds `amount` of `item` to the main collection (0 adds nothing); false, with an error line, when
    // refused (no item, a negative amount, a full stack).
    bool AddItem(std::shared_ptr<Item> item, int32_t amount);
    // Removes up to `amount` units of exactly `definition` (derived definitions are left alone), from
    // the main collection first; returns how many were removed.
    int32_t RemoveItem(const ItemDefinition& definition, int32_t amount);
    // The first stack of exactly `definition` (with `includeInherited`, also of derived ones), or the
    // empty item information.
    ItemInfo GetItemInfo(const ItemDefinition& definition, bool includeInherited = false) const;
    // Units held of `definition` over all collections, saturating at 2^31 - 1. By default derived
    // definitions are not counted and stacks are summed.
    int32_t GetItemAmount(const ItemDefinition& definition, AmountOptions options = {}) const;
    // The stack of the item with this ID in any collection; empty when not held.
    ItemInfo FindItem(uint32_t id) const;

private:
    void EnsureCollections() const;

    // Built on first use, so that data loaded into `collectionNames` after construction counts.
    mutable std::vector<std::unique_ptr<ItemCollection>> mCollections;
};

}  // namespace sorvi::inventory
