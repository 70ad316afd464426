/*
 * Holds the parts of the asset store that need no template: finding a type's table and logging a
 * refused name.
 */
#include "platform/render/AssetStore.h"

#include "platform/runtime/ComponentType.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {

// Never creates a table, unlike TableOf, so lookups can stay const.
const AssetStore::Table* AssetStore::FindTable(std::type_index type) const {
    auto it = mTables.find(type);
    return it != mTables.end() ? &it->second : nullptr;
}

void AssetStore::ReportDuplicate(const std::string& name, const char* typeName) {
    mEngine.GetLog().Error("AssetStore: an asset of type " + runtime::detail::DemangledName(typeName) +
                           " named \"" + name + "\" already exists; the new one was not added");
}

}  // namespace sorvi::render
