#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/inventory/Currency.h"
#include "platform/inventory/Item.h"
#include "platform/inventory/ItemDatabase.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::inventory {

// The engine's item database and the maker of items: `engine.GetService<ItemDatabaseService>()`.
// Lookups by a name that is not in the database (or before any database is loaded) return none and
// write one error line naming the name.
class ItemDatabaseService final : public runtime::Service {
public:
    explicit ItemDatabaseService(runtime::Engine& engine) : mEngine(engine) {}

    // Reads and checks the file; on any problem writes each error line to the log and keeps the
    // database it had (nothing of a refused file is used). True when the file was taken.
    bool Load(const std::string& path);
    // The same from text (tests, tools); `fileName` names it in error lines.
    bool LoadText(std::string_view text, std::string_view fileName);
    void SetDatabase(std::shared_ptr<const ItemDatabase> database) { mDatabase = std::move(database); }
    // Null until a database is loaded.
    const std::shared_ptr<const ItemDatabase>& GetDatabase() const { return mDatabase; }

    const ItemDefinition* FindDefinition(std::string_view name) const;
    const ItemCategory* FindCategory(std::string_view name) const;
    const Currency* FindCurrency(std::string_view name) const;

    // A new item of the named definition with a fresh ID; null (and an error line) for an unknown name.
    std::shared_ptr<Item> CreateItem(std::string_view definitionName);
    // A new item of the current database's definition of that name.
    std::shared_ptr<Item> CreateItem(const ItemDefinition& definition);
    // Remakes an item under the ID it had when it was saved; refused (null, error line) when the ID is
    // 0 or a live item already has it. Later fresh IDs never repeat it.
    std::shared_ptr<Item> CreateItemWithId(std::string_view definitionName, uint32_t id);
    // The live item with this ID, or null.
    std::shared_ptr<Item> FindItem(uint32_t id) const;

private:
    std::shared_ptr<Item> Make(const ItemDefinition& definition, uint32_t id);
    uint32_t NextFreeId();
    bool IsLive(uint32_t id) const;
    void Forget();

    runtime::Engine& mEngine;
    std::shared_ptr<const ItemDatabase> mDatabase;
    uint32_t mLastId = 0;
    std::unordered_map<uint32_t, std::weak_ptr<Item>> mItems;
    size_t mPurgeAt = 1024;
};

}  // namespace sorvi::inventory
