/*
 * Answers questions about a definition by walking its parent chain from itself upwards. The walk
 * ends at a null parent, so a chain must not loop.
 */
#include "platform/inventory/ItemDefinition.h"

namespace sorvi::inventory {

bool ItemDefinition::IsOrDerivesFrom(const ItemDefinition& other) const {
    for (const ItemDefinition* d = this; d != nullptr; d = d->parent) {
        if (d->Is(other)) {
            return true;
        }
    }
    return false;
}

const AttributeValue* ItemDefinition::FindInherited(std::string_view attribute) const {
    // The nearest definition wins: with 5 on the parent and 8 on the child, the child reads 8.
    for (const ItemDefinition* d = this; d != nullptr; d = d->parent) {
        if (auto it = d->attributes.find(attribute); it != d->attributes.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

const AttributeValue* ItemDefinition::FindAttribute(std::string_view attribute) const {
    if (const AttributeValue* v = FindInherited(attribute)) {
        return v;
    }
    // Only this definition's category is tried, not those of its ancestors.
    if (category != nullptr) {
        if (auto it = category->attributes.find(attribute); it != category->attributes.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

}  // namespace sorvi::inventory
