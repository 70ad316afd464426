#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/Currency.h"
#include "platform/inventory/ItemCategory.h"
#include "platform/inventory/ItemDefinition.h"

namespace sorvi::inventory {

// The item categories, definitions and currencies of the game. Built once by the loader, which
// checks it whole, then shared read-only (std::shared_ptr<const ItemDatabase>): items keep the
// database they were made from alive, so a reload never leaves an item without its definition.
class ItemDatabase {
public:
    ItemDatabase() = default;
    ItemDatabase(const ItemDatabase&) = delete;
    ItemDatabase& operator=(const ItemDatabase&) = delete;

    // Lookups by exact name; nullptr when there is none.
    const ItemCategory* FindCategory(std::string_view name) const;
    const ItemDefinition* FindDefinition(std::string_view name) const;
    const Currency* FindCurrency(std::string_view name) const;

    // In file order.
    const std::vector<std::unique_ptr<ItemCategory>>& Categories() const { return mCategories; }
    const std::vector<std::unique_ptr<ItemDefinition>>& Definitions() const { return mDefinitions; }
    const std::vector<std::unique_ptr<Currency>>& Currencies() const { return mCurrencies; }

    // Building (the loader's side). Names must be unique within their kind; the loader checks that
    // before it adds anything, and a second entry of a name is not findable.
    ItemCategory& AddCategory(std::string name);
    ItemDefinition& AddDefinition(std::string name);
    Currency& AddCurrency(std::string name);

private:
    std::vector<std::unique_ptr<ItemCategory>> mCategories;
    std::vector<std::unique_ptr<ItemDefinition>> mDefinitions;
    std::vector<std::unique_ptr<Currency>> mCurrencies;
    std::map<std::string, ItemCategory*, std::less<>> mCategoryByName;
    std::map<std::string, ItemDefinition*, std::less<>> mDefinitionByName;
    std::map<std::string, Currency*, std::less<>> mCurrencyByName;
};

}  // namespace sorvi::inventory
