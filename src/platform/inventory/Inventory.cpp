/*
 * Spreads item operations over a list of collections that is built on first use. The member
 * functions here get to that list through EnsureCollections, either directly or by way of
 * Collections or MainCollection. Calls by definition or ID walk the collections in list order and
 * leave the stack rules to ItemCollection.
 */
#include "platform/inventory/Inventory.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Engine.h"

namespace sorvi::inventory {

// Returns at once when the list is filled, so later changes to `collectionNames` have no effect.
// The fallback at the end keeps the list from staying empty, which the front() call in
// MainCollection relies on.
void Inventory::EnsureCollections() const {
    if (!mCollections.empty()) {
        return;
    }
    auto* self = const_cast<Inventory*>(this);  // the collections point back at their (non-const) owner
    for (const std::string& name : collectionNames) {
        const bool repeated = std::any_of(mCollections.begin(), mCollections.end(),
                                          [&](const auto& c) { return c->GetName() == name; });
        if (repeated) {
            GetEngine().GetLog().Error(Describe() + ": the collection name \"" + name +
                                       "\" appears twice; the second is dropped");
            continue;
        }
        mCollections.push_back(std::make_unique<ItemCollection>(*self, name));
    }
    if (mCollections.empty()) {
        mCollections.push_back(std::make_unique<ItemCollection>(*self, std::string(kDefaultCollection)));
    }
}

ItemCollection& Inventory::MainCollection() const {
    EnsureCollections();
    return *mCollections.front();
}

ItemCollection* Inventory::FindCollection(std::string_view name) const {
    EnsureCollections();
    for (const auto& c : mCollections) {
        if (c->GetName() == name) {
            return c.get();
        }
    }
    return nullptr;
}

const std::vector<std::unique_ptr<ItemCollection>>& Inventory::Collections() const {
    EnsureCollections();
    return mCollections;
}

bool Inventory::AddItem(std::shared_ptr<Item> item, int32_t amount) {
    return MainCollection().AddItem(std::move(item), amount);
}

int32_t Inventory::RemoveItem(const ItemDefinition& definition, int32_t amount) {
    // Without this branch an amount of -1 would reach each collection in the loop below and write
    // one error line per collection.
    if (amount < 0) {
        return MainCollection().RemoveItem(definition, amount);  // refused there, with its error line
    }
    int32_t removed = 0;
    for (const auto& c : Collections()) {
        if (removed == amount) {
            break;
        }
        // Each collection is asked only for the rest: removing 5 with 3 in the first and 4 in the
        // second takes 3, then 2.
        removed += c->RemoveItem(definition, amount - removed);
    }
    return removed;
}

ItemInfo Inventory::GetItemInfo(const ItemDefinition& definition, bool includeInherited) const {
    for (const auto& c : Collections()) {
        // An earlier collection wins, even when it holds a derived definition and a later one
        // holds the exact one.
        if (ItemInfo info = c->GetItemInfo(definition, includeInherited)) {
            return info;
        }
    }
    return {};
}

int32_t Inventory::GetItemAmount(const ItemDefinition& definition, AmountOptions options) const {
    // Summed in 64 bits, since each collection alone may already report 2^31 - 1.
    int64_t total = 0;
    for (const auto& c : Collections()) {
        total += c->GetItemAmount(definition, options);
    }
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

ItemInfo Inventory::FindItem(uint32_t id) const {
    for (const auto& c : Collections()) {
        if (ItemInfo info = c->FindItem(id)) {
            return info;
        }
    }
    return {};
}

}  // namespace sorvi::inventory
