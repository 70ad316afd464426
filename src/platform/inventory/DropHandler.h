#pragma once
#include <cstdint>
#include <optional>

#include "platform/inventory/ItemInfo.h"

namespace sorvi::inventory {

// What the drop slot of a drag and drop tells: its index in its row.
struct DropSlotEventData {
    int32_t index = -1;
};

// One finished drag and drop, as drop actions see it.
struct DropHandler {
    ItemInfo sourceItemInfo;
    int32_t sourceIndex = -1;  // the slot it was dragged from; -1 when it came from no slot
    ItemInfo destinationItemInfo;
    // None when it was dropped somewhere that is not a slot.
    std::optional<DropSlotEventData> dropSlot;

    // The drop slot's index, or -1 without drop-slot data.
    int32_t DropIndex() const { return dropSlot ? dropSlot->index : -1; }
};

}  // namespace sorvi::inventory
