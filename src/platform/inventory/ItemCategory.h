#pragma once
#include <string>

#include "platform/inventory/AttributeValue.h"

namespace sorvi::inventory {

// A group of item definitions (weapons, potions). Its attributes are the last place an item's
// attribute lookup tries.
struct ItemCategory {
    std::string name;
    AttributeMap attributes;
};

}  // namespace sorvi::inventory
