/*
 * Puts an item dragged from elsewhere into a hotbar slot. The hotbars are found and checked first;
 * then slots showing the same item name are cleared, the target slot is emptied and filled, and
 * the inventory is saved.
 */
#include "game/equipment/ItemViewSorviDev.h"

#include <string>

#include "game/equipment/HotbarPair.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::game {

void ItemViewSorviDev::Drop(const inventory::DropHandler& handler) {
    const std::string who = "ItemViewSorviDev: drop";
    HotbarPair bars;
    if (!bars.Find(mEngine, who)) {
        return;
    }
    hotbar = bars.hotbar;
    hotbarview = bars.hotbarview;
    runtime::Log& log = mEngine.GetLog();
    log.Write(hotbarview->GetGameObject().GetName());

    const inventory::ItemInfo& source = handler.sourceItemInfo;
    const inventory::ItemInfo& destination = handler.destinationItemInfo;
    const int32_t drop = handler.DropIndex();
    // `drop` is read before this check but used only after it.
    if (!handler.dropSlot) {
        log.Error(who + " ignored: the drop has no drop slot");
        return;
    }
    // The loop further down visits slots 0 to 7 of both rows, so each row must have at least that
    // many.
    for (const inventory::Hotbar* bar : {hotbar.Get(), hotbarview.Get()}) {
        if (bar->SlotCount() < kSlotsLookedAt) {
            log.Error(who + " ignored: " + bar->Describe() + " has " + std::to_string(bar->SlotCount()) +
                      " slots, fewer than " + std::to_string(kSlotsLookedAt));
            return;
        }
    }
    // Rows may be longer than 8: with 10 slots, a drop on slot 9 is accepted, although the name
    // search stops at slot 7.
    if (!bars.CheckSlot(mEngine, drop, "the drop slot", who)) {
        return;
    }

    log.Write(std::to_string(kSlotsLookedAt));
    for (int32_t i = 0; i < kSlotsLookedAt; ++i) {
        // The match is made on `hotbarview` alone and by name, but the removal applies to both
        // rows.
        const inventory::ItemInfo& shown = hotbarview->GetItemAt(i);
        // An empty source (nothing dragged) matches no slot.
        if (!shown.IsEmpty() && !source.IsEmpty() && shown.item->GetName() == source.item->GetName()) {
            hotbar->RemoveItem(source, i);
            hotbarview->RemoveItem(source, i);
        }
    }
    hotbar->RemoveItem(destination, drop);
    hotbarview->RemoveItem(destination, drop);
    hotbar->AddItem(source, drop);
    SaveInventorySlot(mEngine);
}

}  // namespace sorvi::game
