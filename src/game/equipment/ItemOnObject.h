#pragma once
#include <string>

#include "platform/inventory/ItemObject.h"
#include "platform/runtime/Component.h"

namespace sorvi::game {

// The item object on a binder's own object (the binders read the data of the item they sit beside), or
// null with one error line "<who> ignored: no item on this object" when it carries no item.
inventory::ItemObject* ItemOnObject(runtime::Component& binder, const std::string& who);

}  // namespace sorvi::game
