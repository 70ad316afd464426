#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/inventory/Fwd.h"
#include "platform/inventory/Item.h"
#include "platform/inventory/ItemInfo.h"

namespace sorvi::inventory {

// One stack: an item and how many of it.
struct ItemStack {
    std::shared_ptr<Item> item;
    int32_t amount = 0;
};

// How an amount query counts.
struct AmountOptions {
    // Also count items whose definition inherits from the one asked for.
    bool includeInherited = false;
    // Count each stack once instead of summing its amount.
    bool countStacks = false;
};

// A named, ordered list of stacks inside an inventory. Stacks never hold 0 or fewer: a stack that is
// emptied goes away. Wrong calls (no item, a negative amount) are refused with an error line.
class ItemCollection {
public:
    ItemCollection(Inventory& owner, std::string name) : mOwner(&owner), mName(std::move(name)) {}
    ItemCollection(const ItemCollection&) = delete;
    ItemCollection& operator=(const ItemCollection&) = delete;

    const std::string& GetName() const { return mName; }
    Inventory& GetInventory() const { return *mOwner; }
    const std::vector<ItemStack>& Stacks() const { return mStacks; }

    // Adds `amount` of `item`: onto the first stack whose item stacks with it, otherwise as a new
    // stack at the end. Adding 0 does nothing (true); a negative amount, or a stack that would pass
    // 2^31 - 1, is refused.
    bool AddItem(std::shared_ptr<Item> item, int32_t amount);
    // Removes up to `amount` units of items of exactly `definition`, first stack first; returns how
    // many were removed (fewer when fewer are held). Removing 0 does nothing; a negative amount is refused.
    int32_t RemoveItem(const ItemDefinition& definition, int32_t amount);
    // Removes up to `amount` units from the stack of `item` (or of an item it stacks with).
    int32_t RemoveItem(const Item& item, int32_t amount);

    // The first stack of exactly `definition` (or, with `includeInherited`, of a definition derived
    // from it); the empty item information when there is none.
    ItemInfo GetItemInfo(const ItemDefinition& definition, bool includeInherited = false) const;
    // Units held of `definition`, saturating at 2^31 - 1.
    int32_t GetItemAmount(const ItemDefinition& definition, AmountOptions options = {}) const;
    // The stack of the item with this ID; empty when there is none.
    ItemInfo FindItem(uint32_t id) const;
    ItemInfo InfoAt(size_t stackIndex) const;
    // Empties the collection (a restore from a save starts here).
    void Clear() { mStacks.clear(); }

private:
    bool CheckAmount(int32_t amount, const std::string& what) const;
    template <class Match>
    int32_t RemoveWhere(int32_t amount, const std::string& what, Match match);

    Inventory* mOwner;
    std::string mName;
    std::vector<ItemStack> mStacks;
};

}  // namespace sorvi::inventory
