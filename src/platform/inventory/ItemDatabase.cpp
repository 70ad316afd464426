/*
 * Keeps categories, definitions and currencies, each kind in an owning vector plus a name map that
 * points into it. The lookups share one template and the adds another, so the three kinds behave
 * alike.
 */
#include "platform/inventory/ItemDatabase.h"

namespace sorvi::inventory {
namespace {

template <class Map>
auto FindIn(const Map& map, std::string_view name) -> typename Map::mapped_type {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto it = map.find(name);
    return it != map.end() ? it->second : nullptr;
}

template <class T, class Map>
T& AddTo(std::vector<std::unique_ptr<T>>& list, Map& map, std::string name) {
    auto entry = std::make_unique<T>();
    entry->name = std::move(name);
    // The entry lives on the heap, so this reference and the map's pointer stay valid while the
    // vector grows.
    T& ref = *entry;
    map.emplace(ref.name, &ref);  // keeps the first of a name
    list.push_back(std::move(entry));
    return ref;
}

}  // namespace

const ItemCategory* ItemDatabase::FindCategory(std::string_view name) const {
    return FindIn(mCategoryByName, name);
}

const ItemDefinition* ItemDatabase::FindDefinition(std::string_view name) const {
    return FindIn(mDefinitionByName, name);
}

const Currency* ItemDatabase::FindCurrency(std::string_view name) const {
    return FindIn(mCurrencyByName, name);
}

ItemCategory& ItemDatabase::AddCategory(std::string name) {
    return AddTo(mCategories, mCategoryByName, std::move(name));
}

ItemDefinition& ItemDatabase::AddDefinition(std::string name) {
    return AddTo(mDefinitions, mDefinitionByName, std::move(name));
}

Currency& ItemDatabase::AddCurrency(std::string name) {
    return AddTo(mCurrencies, mCurrencyByName, std::move(name));
}

}  // namespace sorvi::inventory
