/*
 * Fills and searches the tables that link names and C++ types to classes, field kinds, asset kinds
 * and data file kinds. Classes and field kinds are each owned by one container, and the other maps
 * hold plain pointers to the same objects. Registration throws on a duplicate, while the lookups
 * return null for an unknown name or type.
 */
#include "platform/reflect/Registry.h"

#include "platform/reflect/BuiltinKinds.h"
#include "platform/runtime/Transform.h"

namespace sorvi::reflect {

Registry::Registry(runtime::Engine& engine) : mEngine(engine) {
    RegisterBuiltinKinds(*this);
    // Every object has its transform: fields may name one ({"object": P, "component": "Transform"}),
    // but data cannot add one (it cannot be copied, so it "cannot be made from data").
    Class<runtime::Transform>();
}

void Registry::Fail(const std::string& what) {
    throw std::logic_error("reflection: " + what);
}

ClassInfo& Registry::AddClass(std::string name, const runtime::ComponentType* type) {
    if (mClassesByName.count(name) != 0) {
        Fail("two classes are registered as '" + name + "'");
    }
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    // The ClassInfo sits behind a unique_ptr, so this reference and the map pointers stay valid as
    // mClasses grows.
    ClassInfo& ref = *info;
    mClasses.push_back(std::move(info));
    mClassesByName.emplace(std::move(name), &ref);
    mClassesByType.emplace(type, &ref);
    return ref;
}

const ClassInfo* Registry::FindClass(std::string_view name) const {
    auto it = mClassesByName.find(name);
    return it != mClassesByName.end() ? it->second : nullptr;
}

const ClassInfo* Registry::FindClass(const runtime::ComponentType& type) const {
    // Matches by the address of the ComponentType, so a different object with equal contents is
    // not found.
    auto it = mClassesByType.find(&type);
    return it != mClassesByType.end() ? it->second : nullptr;
}

std::vector<std::string> Registry::ClassNames() const {
    std::vector<std::string> names;
    for (const auto& entry : mClassesByName) {
        names.push_back(entry.first);
    }
    return names;
}

const FieldKind& Registry::StoreKind(std::type_index type, std::unique_ptr<FieldKind> kind) {
    if (mKinds.count(type) != 0) {
        Fail("two field kinds are registered for " + runtime::detail::DemangledName(type.name()));
    }
    const FieldKind& ref = *kind;
    // The name must be entered before kind is moved away, though ref stays valid after the move.
    // emplace keeps an earlier entry, so when two kinds share a name, the name finds the first and
    // the other is reached only by type.
    mKindsByName.emplace(ref.Name(), &ref);
    mKinds.emplace(type, std::move(kind));
    return ref;
}

const FieldKind* Registry::FindKind(std::type_index type) const {
    auto it = mKinds.find(type);
    return it != mKinds.end() ? it->second.get() : nullptr;
}

const FieldKind* Registry::FindKind(std::string_view name) const {
    auto it = mKindsByName.find(name);
    return it != mKindsByName.end() ? it->second : nullptr;
}

const AssetKindInfo* Registry::FindAssetKind(std::string_view name) const {
    for (const AssetKindInfo& info : mAssetKinds) {
        if (info.name == name) {
            // Points into a vector that a later AssetKind call may reallocate, so don't keep it
            // across registrations.
            return &info;
        }
    }
    return nullptr;
}

const AssetKindInfo* Registry::FindAssetKind(std::type_index type) const {
    for (const AssetKindInfo& info : mAssetKinds) {
        if (info.type == type) {
            return &info;
        }
    }
    return nullptr;
}

std::vector<std::string> Registry::AssetKindNames() const {
    std::vector<std::string> names;
    for (const AssetKindInfo& info : mAssetKinds) {
        names.push_back(info.name);
    }
    return names;
}

const DataFileKindInfo* Registry::FindDataFileKind(std::string_view key) const {
    for (const DataFileKindInfo& info : mDataFileKinds) {
        if (info.key == key) {
            return &info;
        }
    }
    return nullptr;
}

}  // namespace sorvi::reflect
