/*
 * Resolves attributes and stacking for one item: its own values hide those of the definition, and
 * having any makes it stack with nothing but itself.
 */
#include "platform/inventory/Item.h"

namespace sorvi::inventory {

bool Item::SetAttribute(std::string name, AttributeValue value) {
    if (const AttributeValue* inherited = mDefinition->FindAttribute(name);
        inherited != nullptr && TypeOf(*inherited) != TypeOf(value)) {
        return false;
    }
    mAttributes[std::move(name)] = std::move(value);
    return true;
}

const AttributeValue* Item::FindAttribute(std::string_view name) const {
    if (auto it = mAttributes.find(name); it != mAttributes.end()) {
        return &it->second;
    }
    return mDefinition->FindAttribute(name);
}

bool Item::StacksWith(const Item& other) const {
    // Identity is tested first, so a unique item can still add to its own stack.
    if (&other == this || other.mId == mId) {
        return true;
    }
    return mDefinition->Is(*other.mDefinition) && !mDefinition->unique && mAttributes.empty() &&
           other.mAttributes.empty();
}

}  // namespace sorvi::inventory
