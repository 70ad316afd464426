#pragma once
#include "platform/inventory/DropHandler.h"

namespace sorvi::inventory {

// What happens when an item is dropped somewhere (placing it on a hotbar). The game provides the
// actions and registers them by name with the DropActionRegistry; one is made for each drop and
// keeps no state between drops.
class DropAction {
public:
    virtual ~DropAction() = default;
    virtual void Drop(const DropHandler& handler) = 0;
};

}  // namespace sorvi::inventory
