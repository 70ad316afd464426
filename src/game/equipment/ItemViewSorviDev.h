#pragma once
#include <cstdint>

#include "platform/inventory/DropAction.h"
#include "platform/inventory/Hotbar.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The drop action of an item dropped on a hotbar slot from elsewhere: the item leaves every slot of
// the first 8 that shows an item of its name, replaces what the target slot held on "Item Hotbar"
// ("ItemHotbarKonti" only loses it), and the inventory system's slot 0 is saved. Missing hotbars,
// hotbars of fewer than 8 slots and a drop with no drop slot (or one outside the rows) are one error
// line and no effect.
class ItemViewSorviDev final : public inventory::DropAction {
public:
    // How many slots of the hotbars the drop looks at.
    static constexpr int32_t kSlotsLookedAt = 8;

    explicit ItemViewSorviDev(runtime::Engine& engine) : mEngine(engine) {}

    runtime::Ref<inventory::Hotbar> hotbar;      // "Item Hotbar", found at each drop
    runtime::Ref<inventory::Hotbar> hotbarview;  // "ItemHotbarKonti", found at each drop
    int32_t savedata = 0;                        // not read

    void Drop(const inventory::DropHandler& handler) override;

private:
    runtime::Engine& mEngine;
};

}  // namespace sorvi::game
