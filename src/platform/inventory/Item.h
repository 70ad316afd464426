#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/inventory/AttributeValue.h"
#include "platform/inventory/ItemDefinition.h"

namespace sorvi::inventory {

// One item: made from a definition by the ItemDatabaseService, which gives it an ID that no other
// live item of the engine has. Shared by the collections, hotbars and item objects that show it.
class Item {
public:
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Never 0 (0 means "no item" in saved records).
    uint32_t GetId() const { return mId; }
    const ItemDefinition& GetDefinition() const { return *mDefinition; }
    // The definition's name: items are named by their definition.
    const std::string& GetName() const { return mDefinition->name; }
    const ItemCategory* GetCategory() const { return mDefinition->category; }

    // This item's own value, which comes before its definition's in lookups. An item with values of
    // its own no longer stacks with other items. Refused (false) when the definition or category
    // gives the attribute another type: one attribute keeps one type.
    bool SetAttribute(std::string name, AttributeValue value);
    const AttributeMap& OwnAttributes() const { return mAttributes; }

    // Looks on the item, then its definition and the definitions it inherits from (nearest first),
    // then its category. nullptr when none has it.
    const AttributeValue* FindAttribute(std::string_view name) const;
    // Typed reads: none when the attribute is missing or has another type.
    std::optional<int32_t> GetInt(std::string_view name) const { return Get<int32_t>(name); }
    std::optional<bool> GetBool(std::string_view name) const { return Get<bool>(name); }
    std::optional<float> GetFloat(std::string_view name) const { return Get<float>(name); }
    std::optional<std::string> GetString(std::string_view name) const { return Get<std::string>(name); }
    std::optional<SpriteName> GetSprite(std::string_view name) const { return Get<SpriteName>(name); }

    // Whether `other` may share a stack with this item: it is this very item, or both are
    // interchangeable (same definition, not unique, no values of their own).
    bool StacksWith(const Item& other) const;

private:
    friend class ItemDatabaseService;
    Item(uint32_t id, std::shared_ptr<const ItemDefinition> definition)
        : mId(id), mDefinition(std::move(definition)) {}

    template <class T>
    std::optional<T> Get(std::string_view name) const {
        return ValueAs<T>(FindAttribute(name));
    }

    uint32_t mId;
    std::shared_ptr<const ItemDefinition> mDefinition;  // keeps its database alive
    AttributeMap mAttributes;
};

}  // namespace sorvi::inventory
