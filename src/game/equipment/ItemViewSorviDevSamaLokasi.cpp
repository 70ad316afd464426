/*
 * Swaps two hotbar slots on both rows. The bars and both slot numbers are checked before the first
 * change, then the slots are emptied, refilled crosswise and saved.
 */
#include "game/equipment/ItemViewSorviDevSamaLokasi.h"

#include <string>

#include "game/equipment/HotbarPair.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::game {

void ItemViewSorviDevSamaLokasi::Drop(const inventory::DropHandler& handler) {
    const std::string who = "ItemViewSorviDevSamaLokasi: drop";
    HotbarPair bars;
    if (!bars.Find(mEngine, who)) {
        return;
    }
    hotbar = bars.hotbar;
    hotbarview = bars.hotbarview;
    runtime::Log& log = mEngine.GetLog();
    log.Write(hotbarview->GetGameObject().GetName());

    // Copies: the slots change below, and the handler may refer to a slot's own information.
    const inventory::ItemInfo source = handler.sourceItemInfo;
    const int32_t from = handler.sourceIndex;
    const inventory::ItemInfo destination = handler.destinationItemInfo;
    const int32_t drop = handler.DropIndex();
    if (!handler.dropSlot) {
        log.Error(who + " ignored: the drop has no drop slot");
        return;
    }
    // The second check is skipped when the first fails, so a bad drag logs one error line.
    if (!bars.CheckSlot(mEngine, from, "the source slot", who) ||
        !bars.CheckSlot(mEngine, drop, "the drop slot", who)) {
        return;
    }

    // Both slots are emptied before either is filled. With A in slot 2 dragged onto B in slot 5, A
    // is added to 5 and B to 2.
    hotbar->RemoveItem(source, from);
    hotbarview->RemoveItem(source, from);
    hotbar->RemoveItem(destination, drop);
    hotbarview->RemoveItem(destination, drop);
    hotbar->AddItem(source, drop);
    hotbarview->AddItem(source, drop);
    hotbar->AddItem(destination, from);
    hotbarview->AddItem(destination, from);
    SaveInventorySlot(mEngine);
}

}  // namespace sorvi::game
