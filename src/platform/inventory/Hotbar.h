#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/Fwd.h"
#include "platform/inventory/ItemInfo.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ComponentType.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Ref.h"

namespace sorvi::inventory {

// One occupied hotbar slot as a saver writes it: the item's ID, the amount shown, the slot index
// and the name of the collection that holds the item.
struct HotbarSlotRecord {
    uint32_t id = 0;
    int32_t amount = 0;
    int32_t index = 0;
    std::string collection;
    friend bool operator==(const HotbarSlotRecord&, const HotbarSlotRecord&) = default;
};

// A row of quick-use slots, each holding an item information or the empty one. Hotbars are found by
// the name of their scene object ("Item Hotbar"). A slot index outside the row is refused with an
// error line naming the hotbar.
class Hotbar final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Hotbar";

    // The most slots a row can have. A larger slotCount is a designer error: one error line, and the
    // row has no slots (the count is not trusted to size memory).
    static constexpr int32_t kMaxSlots = 256;

    // Designer: the number of slots, fixed once the hotbar is first used (0 to kMaxSlots; a
    // negative count gives no slots).
    int32_t slotCount = 8;
    // Designer: the inventory whose items the slots show; used to put saved slots back.
    runtime::Ref<Inventory> inventory;

    Hotbar() = default;

    // A copied hotbar whose inventory was copied with it shows the copy's inventory.
    void RemapReferences(const runtime::CopyMap& map);

    // The hotbar on the active scene object of that name (or path), else null with an error line.
    static Hotbar* Find(runtime::Engine& engine, std::string_view objectName);

    int32_t SlotCount() const;
    // The slot's item information; the empty one for an empty slot or a slot outside the row.
    const ItemInfo& GetItemAt(int32_t slot) const;
    // Puts `info` into the slot, replacing what it held (the empty info empties it). False when the
    // slot is outside the row.
    bool AddItem(const ItemInfo& info, int32_t slot);
    // Empties the slot if it holds the same item as `info` (by item ID); false when it held
    // something else, nothing, or the slot is outside the row.
    bool RemoveItem(const ItemInfo& info, int32_t slot);
    void ClearSlot(int32_t slot);

    // Brings each slot up to date with the inventory that holds its item: the amount becomes the
    // stack's current one, and a slot whose item is no longer held there is emptied. Slots keep what
    // they were given until this runs (the interface calls it when it shows the row).
    void Refresh();

    // The occupied slots in ascending slot order, for a saver.
    std::vector<HotbarSlotRecord> SlotRecords() const;
    // Empties every slot, then puts back each record whose item `inventory` holds in the named
    // collection (the amount shown is the record's). Records that cannot be placed are skipped with
    // a line each: an error for no inventory, an unknown collection, a slot outside the row or given
    // twice; a warning for an item no longer held (it was used up after the save). Returns how many
    // slots were filled.
    int32_t RestoreSlots(const std::vector<HotbarSlotRecord>& records);

private:
    void EnsureSlots() const;
    bool CheckSlot(int32_t slot, const char* operation) const;

    mutable std::vector<ItemInfo> mSlots;
    mutable bool mBuilt = false;
    ItemInfo mEmpty;
};

}  // namespace sorvi::inventory
