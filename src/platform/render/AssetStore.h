#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::render {

// The engine's named assets (animator definitions, audio clips, materials, gradients, curves, and any
// data asset of the game), one namespace of names per asset type. Assets are plain C++ objects shared
// through shared_ptr: everything holding one (a renderer's material) sees the same object. Assets are
// only added, never removed, so a name keeps meaning the same object for the engine's life.
class AssetStore final : public runtime::Service {
public:
    explicit AssetStore(runtime::Engine& engine) : mEngine(engine) {}

    // Stores `asset` under `name` and returns the shared object. When the type has a `name` member it
    // is set to `name`. A name already taken for this type is refused: an error line, nullptr.
    template <class T>
    std::shared_ptr<T> Add(std::string name, T asset);
    // The asset of this type and name, or nullptr.
    template <class T>
    std::shared_ptr<T> Find(std::string_view name) const;
    // Names of this type's assets, sorted.
    template <class T>
    std::vector<std::string> Names() const;

private:
    using Table = std::map<std::string, std::shared_ptr<void>, std::less<>>;
    Table& TableOf(std::type_index type) { return mTables[type]; }
    const Table* FindTable(std::type_index type) const;
    void ReportDuplicate(const std::string& name, const char* typeName);

    runtime::Engine& mEngine;
    std::map<std::type_index, Table> mTables;
};

template <class T>
std::shared_ptr<T> AssetStore::Add(std::string name, T asset) {
    Table& table = TableOf(std::type_index(typeid(T)));
    if (table.find(name) != table.end()) {
        ReportDuplicate(name, typeid(T).name());
        return nullptr;
    }
    if constexpr (requires { asset.name = name; }) {
        asset.name = name;
    }
    auto shared = std::make_shared<T>(std::move(asset));
    table.emplace(std::move(name), shared);
    return shared;
}

template <class T>
std::shared_ptr<T> AssetStore::Find(std::string_view name) const {
    const Table* table = FindTable(std::type_index(typeid(T)));
    if (table == nullptr) {
        return nullptr;
    }
    auto it = table->find(name);
    return it != table->end() ? std::static_pointer_cast<T>(it->second) : nullptr;
}

template <class T>
std::vector<std::string> AssetStore::Names() const {
    std::vector<std::string> names;
    if (const Table* table = FindTable(std::type_index(typeid(T)))) {
        for (const auto& entry : *table) {
            names.push_back(entry.first);
        }
    }
    return names;
}

}  // namespace sorvi::render
