/*
 * Holds a row of item informations, built on first use from slotCount. Access by index passes
 * through one check that also builds the row. Slots are snapshots: Refresh looks each one up again
 * in the inventory it came from, while SlotRecords and RestoreSlots carry the occupied ones to and
 * from a saver.
 */
#include "platform/inventory/Hotbar.h"

#include <algorithm>
#include <string>

#include "platform/inventory/Inventory.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {

Hotbar* Hotbar::Find(runtime::Engine& engine, std::string_view objectName) {
    runtime::GameObject* object = engine.Find(objectName);
    Hotbar* hotbar = object != nullptr ? object->GetComponent<Hotbar>() : nullptr;
    if (hotbar == nullptr) {
        engine.GetLog().Error("inventory: no hotbar on a scene object named \"" + std::string(objectName) +
                              "\"");
    }
    return hotbar;
}

void Hotbar::RemapReferences(const runtime::CopyMap& map) {
    if (Inventory* copy = map.FindAs<Inventory>(inventory.Get())) {
        inventory = copy;
    }
}

// Const because the read-only queries need the row too, which is why mSlots and mBuilt are
// mutable.
void Hotbar::EnsureSlots() const {
    if (mBuilt) {
        return;
    }
    // Set before the limit check, so an excessive count is reported once and not on each access.
    // Later changes to slotCount have no effect.
    mBuilt = true;
    if (slotCount > kMaxSlots) {
        GetEngine().GetLog().Error(Describe() + ": slotCount " + std::to_string(slotCount) +
                                   " is more than the " + std::to_string(kMaxSlots) +
                                   " slots a hotbar can have; the row has no slots");
        return;
    }
    mSlots.resize(static_cast<size_t>(std::max<int32_t>(slotCount, 0)));
}

int32_t Hotbar::SlotCount() const {
    EnsureSlots();
    return static_cast<int32_t>(mSlots.size());
}

// Calling SlotCount builds the row before the index is judged. With 8 slots, 0 to 7 pass.
bool Hotbar::CheckSlot(int32_t slot, const char* operation) const {
    return runtime::CheckIndex(GetEngine().GetLog(), Describe() + ": " + operation, "the slots", slot,
                               static_cast<size_t>(SlotCount()));
}

const ItemInfo& Hotbar::GetItemAt(int32_t slot) const {
    if (!CheckSlot(slot, "GetItemAt")) {
        // A member rather than a temporary, so the returned reference stays valid as long as the
        // hotbar does.
        return mEmpty;
    }
    return mSlots[static_cast<size_t>(slot)];
}

bool Hotbar::AddItem(const ItemInfo& info, int32_t slot) {
    if (!CheckSlot(slot, "AddItem")) {
        return false;
    }
    // Other slots are not searched, so one item may sit in several.
    mSlots[static_cast<size_t>(slot)] = info;
    return true;
}

bool Hotbar::RemoveItem(const ItemInfo& info, int32_t slot) {
    if (!CheckSlot(slot, "RemoveItem")) {
        return false;
    }
    ItemInfo& held = mSlots[static_cast<size_t>(slot)];
    // Guards against emptying a slot that has been given another item in the meantime.
    if (!held.SameItem(info)) {
        return false;
    }
    held = ItemInfo{};
    return true;
}

void Hotbar::ClearSlot(int32_t slot) {
    if (CheckSlot(slot, "ClearSlot")) {
        mSlots[static_cast<size_t>(slot)] = ItemInfo{};
    }
}

void Hotbar::Refresh() {
    EnsureSlots();
    for (ItemInfo& slot : mSlots) {
        // A slot without an inventory has nowhere to be looked up and stays as it is.
        if (slot.IsEmpty() || !slot.inventory) {
            continue;
        }
        ItemCollection* collection = slot.inventory->FindCollection(slot.collection);
        // A collection that is no longer found gives the empty information, which clears the slot.
        ItemInfo now = collection != nullptr ? collection->FindItem(slot.item->GetId()) : ItemInfo{};
        slot = std::move(now);
    }
}

std::vector<HotbarSlotRecord> Hotbar::SlotRecords() const {
    EnsureSlots();
    std::vector<HotbarSlotRecord> out;
    for (size_t i = 0; i < mSlots.size(); ++i) {
        const ItemInfo& s = mSlots[i];
        if (!s.IsEmpty()) {
            // The index is stored because empty slots are left out: items in slots 0 and 3 give
            // two records, with indexes 0 and 3.
            out.push_back({s.item->GetId(), s.amount, static_cast<int32_t>(i), s.collection});
        }
    }
    return out;
}

int32_t Hotbar::RestoreSlots(const std::vector<HotbarSlotRecord>& records) {
    EnsureSlots();
    // Happens even for an empty list of records, which therefore clears the row.
    std::fill(mSlots.begin(), mSlots.end(), ItemInfo{});
    runtime::Log& log = GetEngine().GetLog();
    std::vector<bool> filled(mSlots.size(), false);
    int32_t count = 0;
    for (const HotbarSlotRecord& r : records) {
        const std::string what = Describe() + ": saved slot " + std::to_string(r.index) + " (item " +
                                 std::to_string(r.id) + " in \"" + r.collection + "\") ";
        if (!inventory) {
            log.Error(what + "not restored: the hotbar has no inventory");
            continue;
        }
        // The range tests must come first, as they keep filled[] from being read out of bounds.
        // Only a restored record marks its slot, so a skipped one leaves it free for a later
        // record.
        if (r.index < 0 || r.index >= SlotCount() || filled[static_cast<size_t>(r.index)]) {
            log.Error(what + "not restored: " +
                      (r.index >= 0 && r.index < SlotCount() ? "the slot is given twice"
                                                             : "the slot is outside the row"));
            continue;
        }
        ItemCollection* collection = inventory->FindCollection(r.collection);
        ItemInfo info = collection != nullptr ? collection->FindItem(r.id) : ItemInfo{};
        // Tested before the empty information, which a missing collection also yields, so that
        // this case is logged as an error and not as a used-up item.
        if (collection == nullptr) {
            log.Error(what + "not restored: the inventory has no such collection");
            continue;
        }
        if (info.IsEmpty()) {
            log.Warning(what + "not restored: the collection no longer holds that item");
            continue;
        }
        // The saved amount replaces the one just looked up: with 3 in the record and 10 in the
        // stack, the slot shows 3 until a Refresh.
        info.amount = r.amount;
        mSlots[static_cast<size_t>(r.index)] = std::move(info);
        filled[static_cast<size_t>(r.index)] = true;
        ++count;
    }
    return count;
}

}  // namespace sorvi::inventory
