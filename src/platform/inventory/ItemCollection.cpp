/*
 * Keeps a flat list of stacks in the order they were first added and answers queries by scanning
 * it. Adding merges into a stack that accepts the item or appends a new one; both removals share
 * RemoveWhere and differ only in their match test. The code here keeps each stack with an item and
 * an amount from 1 to 2^31 - 1. Errors go to the log of the owning inventory, so a collection must
 * not outlive its owner.
 */
#include "platform/inventory/ItemCollection.h"

#include <algorithm>
#include <limits>

#include "platform/inventory/Inventory.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {
namespace {
// Held in 64 bits so that sums can be compared with it before they are narrowed to int32_t.
constexpr int64_t kMaxAmount = std::numeric_limits<int32_t>::max();
}

bool ItemCollection::CheckAmount(int32_t amount, const std::string& what) const {
    if (amount < 0) {
        mOwner->GetEngine().GetLog().Error(mOwner->Describe() + ": " + what + " in collection \"" + mName +
                                           "\" with amount " + std::to_string(amount) +
                                           "; the amount must not be negative");
        return false;
    }
    return true;
}

bool ItemCollection::AddItem(std::shared_ptr<Item> item, int32_t amount) {
    if (item == nullptr) {
        mOwner->GetEngine().GetLog().Error(mOwner->Describe() + ": add to collection \"" + mName +
                                           "\" without an item");
        return false;
    }
    if (!CheckAmount(amount, "add of " + item->GetName())) {
        return false;
    }
    // Counts as success, but stops before the list is touched: appending here would leave a stack
    // of 0.
    if (amount == 0) {
        return true;
    }
    for (ItemStack& stack : mStacks) {
        if (stack.item->StacksWith(*item)) {
            // The sum is made in 64 bits because signed 32-bit overflow is undefined. A stack of
            // 2147483640 refuses 10 more and stays unchanged; the add is neither split nor moved
            // to a second stack.
            if (static_cast<int64_t>(stack.amount) + amount > kMaxAmount) {
                mOwner->GetEngine().GetLog().Error(mOwner->Describe() + ": adding " + std::to_string(amount) +
                                                   " " + item->GetName() + " to collection \"" + mName +
                                                   "\" would pass the largest amount a stack can hold");
                return false;
            }
            // Only the amount grows. The stack keeps the item it was opened with, so FindItem does
            // not find the ID of a different item merged into it.
            stack.amount += amount;
            return true;
        }
    }
    mStacks.push_back({std::move(item), amount});
    return true;
}

// Removes what it can and returns the count, which may be less than `amount`. A zero amount
// returns before the check, without a log line.
template <class Match>
int32_t ItemCollection::RemoveWhere(int32_t amount, const std::string& what, Match match) {
    if (amount == 0 || !CheckAmount(amount, what)) {
        return 0;
    }
    int32_t removed = 0;
    for (ItemStack& stack : mStacks) {
        if (removed == amount) {
            break;
        }
        if (match(stack)) {
            // Removing 5 from matching stacks of 3 and 4 takes 3, then min(4, 2) = 2, which leaves
            // 0 and 2.
            const int32_t take = std::min(stack.amount, amount - removed);
            stack.amount -= take;
            removed += take;
        }
    }
    // Emptied stacks go only after the loop, since erasing inside it would invalidate the
    // iteration. Later stacks move down, so stack indices do not survive a removal.
    std::erase_if(mStacks, [](const ItemStack& s) { return s.amount <= 0; });
    return removed;
}

int32_t ItemCollection::RemoveItem(const ItemDefinition& definition, int32_t amount) {
    return RemoveWhere(amount, "remove of " + definition.name,
                       [&](const ItemStack& s) { return s.item->GetDefinition().Is(definition); });
}

int32_t ItemCollection::RemoveItem(const Item& item, int32_t amount) {
    // A unique item or one with its own values matches only its own stack; a plain one also
    // matches a stack opened by another plain item of the same definition.
    return RemoveWhere(amount, "remove of " + item.GetName(),
                       [&](const ItemStack& s) { return s.item->StacksWith(item); });
}

ItemInfo ItemCollection::InfoAt(size_t stackIndex) const {
    if (stackIndex >= mStacks.size()) {
        return {};
    }
    const ItemStack& s = mStacks[stackIndex];
    return {s.item, s.amount, mName, runtime::Ref<Inventory>(mOwner)};
}

ItemInfo ItemCollection::GetItemInfo(const ItemDefinition& definition, bool includeInherited) const {
    for (size_t i = 0; i < mStacks.size(); ++i) {
        const ItemDefinition& held = mStacks[i].item->GetDefinition();
        // List order decides: with `includeInherited`, a derived stack that comes earlier is
        // returned before an exact one.
        if (held.Is(definition) || (includeInherited && held.IsOrDerivesFrom(definition))) {
            return InfoAt(i);
        }
    }
    return {};
}

int32_t ItemCollection::GetItemAmount(const ItemDefinition& definition, AmountOptions options) const {
    int64_t total = 0;
    for (const ItemStack& s : mStacks) {
        const ItemDefinition& held = s.item->GetDefinition();
        if (held.Is(definition) || (options.includeInherited && held.IsOrDerivesFrom(definition))) {
            // Stacks of 3 and 4 give 7, or 2 when stacks are counted.
            total += options.countStacks ? 1 : s.amount;
        }
    }
    return static_cast<int32_t>(std::min(total, kMaxAmount));
}

ItemInfo ItemCollection::FindItem(uint32_t id) const {
    for (size_t i = 0; i < mStacks.size(); ++i) {
        if (mStacks[i].item->GetId() == id) {
            return InfoAt(i);
        }
    }
    return {};
}

}  // namespace sorvi::inventory
