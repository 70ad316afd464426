/*
 * Holds the current item database and makes items from its definitions, keeping track of the live
 * ones by ID. Loading goes through the loader and swaps the database only on success. Every way of
 * making an item looks up the definition in the current database, settles on an ID and ends in
 * Make, which registers the item. The registry holds weak references, so it never keeps an item
 * alive.
 */
#include "platform/inventory/ItemDatabaseService.h"

#include <algorithm>

#include "platform/inventory/ItemDatabaseLoader.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {
namespace {

// Logs every error line, then replaces `into` only if the load succeeded. After a failed load the
// previous database stays in use.
bool Take(runtime::Engine& engine, ItemDatabaseLoad load, std::shared_ptr<const ItemDatabase>& into) {
    for (const std::string& line : load.errors) {
        engine.GetLog().Error(line);
    }
    if (!load.Ok()) {
        return false;
    }
    into = std::move(load.database);
    return true;
}

}  // namespace

bool ItemDatabaseService::Load(const std::string& path) {
    return Take(mEngine, LoadItemDatabaseFile(path), mDatabase);
}

bool ItemDatabaseService::LoadText(std::string_view text, std::string_view fileName) {
    return Take(mEngine, ParseItemDatabase(text, fileName), mDatabase);
}

const ItemDefinition* ItemDatabaseService::FindDefinition(std::string_view name) const {
    const ItemDefinition* d = mDatabase ? mDatabase->FindDefinition(name) : nullptr;
    if (d == nullptr) {
        mEngine.GetLog().Error("inventory: no item definition named \"" + std::string(name) + "\"" +
                               (mDatabase ? "" : " (no item database is loaded)"));
    }
    return d;
}

const ItemCategory* ItemDatabaseService::FindCategory(std::string_view name) const {
    const ItemCategory* c = mDatabase ? mDatabase->FindCategory(name) : nullptr;
    if (c == nullptr) {
        mEngine.GetLog().Error("inventory: no item category named \"" + std::string(name) + "\"" +
                               (mDatabase ? "" : " (no item database is loaded)"));
    }
    return c;
}

const Currency* ItemDatabaseService::FindCurrency(std::string_view name) const {
    const Currency* c = mDatabase ? mDatabase->FindCurrency(name) : nullptr;
    if (c == nullptr) {
        mEngine.GetLog().Error("inventory: no currency named \"" + std::string(name) + "\"" +
                               (mDatabase ? "" : " (no item database is loaded)"));
    }
    return c;
}

std::shared_ptr<Item> ItemDatabaseService::CreateItem(std::string_view definitionName) {
    const ItemDefinition* d = FindDefinition(definitionName);
    return d != nullptr ? Make(*d, NextFreeId()) : nullptr;
}

// Looks the definition up again by name, so one from an earlier database yields an item of the
// current definition with that name, or null if there is none.
std::shared_ptr<Item> ItemDatabaseService::CreateItem(const ItemDefinition& definition) {
    // Only definitions of the current database: items keep that database alive through them.
    const ItemDefinition* d = FindDefinition(definition.name);
    return d != nullptr ? Make(*d, NextFreeId()) : nullptr;
}

std::shared_ptr<Item> ItemDatabaseService::CreateItemWithId(std::string_view definitionName, uint32_t id) {
    if (id == 0 || IsLive(id)) {
        mEngine.GetLog().Error("inventory: cannot make a " + std::string(definitionName) + " with ID " +
                               std::to_string(id) +
                               (id == 0 ? "; 0 is not an item ID" : "; a live item has that ID"));
        return nullptr;
    }
    const ItemDefinition* d = FindDefinition(definitionName);
    if (d == nullptr) {
        return nullptr;
    }
    // Moves the counter up so that new IDs continue after this one: with the last ID at 5, making
    // an item with ID 9 lets the next search start at 10.
    mLastId = std::max(mLastId, id);
    return Make(*d, id);
}

std::shared_ptr<Item> ItemDatabaseService::FindItem(uint32_t id) const {
    auto it = mItems.find(id);
    // Null both for an ID never registered and for an item that is already gone.
    return it != mItems.end() ? it->second.lock() : nullptr;
}

std::shared_ptr<Item> ItemDatabaseService::Make(const ItemDefinition& definition, uint32_t id) {
    // `definition` belongs to mDatabase: the aliasing pointer shares ownership of that database.
    std::shared_ptr<const ItemDefinition> def(mDatabase, &definition);
    std::shared_ptr<Item> item(new Item(id, std::move(def)));
    mItems[id] = item;
    // Expired entries are cleared out only now and then. `item` is still held here, so its own
    // entry survives the purge.
    if (mItems.size() >= mPurgeAt) {
        Forget();
    }
    return item;
}

uint32_t ItemDatabaseService::NextFreeId() {
    // IDs count up from 1; after 2^32 - 1 they wrap and skip any still in use.
    do {
        ++mLastId;
    } while (mLastId == 0 || IsLive(mLastId));
    return mLastId;
}

bool ItemDatabaseService::IsLive(uint32_t id) const {
    auto it = mItems.find(id);
    return it != mItems.end() && !it->second.expired();
}

void ItemDatabaseService::Forget() {
    std::erase_if(mItems, [](const auto& entry) { return entry.second.expired(); });
    // Waiting until the map doubles keeps purges rare: 700 survivors set the next one at 1400
    // entries, 100 survivors at the minimum of 1024.
    mPurgeAt = std::max<size_t>(1024, mItems.size() * 2);
}

}  // namespace sorvi::inventory
