#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/inventory/AttributeValue.h"
#include "platform/inventory/ItemCategory.h"

namespace sorvi::inventory {

// What items of one kind have in common: a name, a category, attributes, and optionally a parent
// definition whose attributes it inherits. Definitions are owned by their ItemDatabase and never
// change once it is built.
struct ItemDefinition {
    std::string name;
    // The category: the definition's own, or, when the file gives none, the nearest ancestor's. May be null.
    const ItemCategory* category = nullptr;
    const ItemDefinition* parent = nullptr;
    // Unique items never share a stack with other items of the same definition; others are
    // interchangeable and merge into one stack.
    bool unique = false;
    AttributeMap attributes;

    // The same definition: the same entry, or one of the same name (names are unique within a
    // database, and an item made before a reload keeps the definition it was made from).
    bool Is(const ItemDefinition& other) const { return this == &other || name == other.name; }
    // True when this is `other` or inherits from it, through any number of parents.
    bool IsOrDerivesFrom(const ItemDefinition& other) const;
    // The attribute on this definition or its ancestors, nearest first; the category is not tried.
    const AttributeValue* FindInherited(std::string_view attribute) const;
    // The attribute on this definition or its ancestors, then on its category; nullptr when none has it.
    const AttributeValue* FindAttribute(std::string_view attribute) const;
    // Typed reads of FindAttribute: none when missing or of another type.
    std::optional<int32_t> GetInt(std::string_view name) const {
        return ValueAs<int32_t>(FindAttribute(name));
    }
    std::optional<bool> GetBool(std::string_view name) const { return ValueAs<bool>(FindAttribute(name)); }
    std::optional<float> GetFloat(std::string_view name) const { return ValueAs<float>(FindAttribute(name)); }
    std::optional<std::string> GetString(std::string_view name) const {
        return ValueAs<std::string>(FindAttribute(name));
    }
    std::optional<SpriteName> GetSprite(std::string_view name) const {
        return ValueAs<SpriteName>(FindAttribute(name));
    }
};

}  // namespace sorvi::inventory
