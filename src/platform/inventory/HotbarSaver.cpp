/*
 * Converts a hotbar's occupied slots to a serialized record and back, with one nested record per
 * slot. Saving goes from SlotRecords through IDAmountIndexSaveData to text; loading runs the same
 * path in reverse and ends in RestoreSlots. The field names in ToRecord, FromRecord and the
 * layouts must stay the same, or saved values will not be found again.
 */
#include "platform/inventory/HotbarSaver.h"

#include <memory>

#include "platform/inventory/IDAmountIndexSaveData.h"
#include "platform/runtime/Engine.h"
#include "platform/save/RecordCodec.h"

namespace sorvi::inventory {

save::Record IDAmountIndexSaveData::ToRecord() const {
    save::Record r;
    r.SetUInt32("ID", ID)
        .SetInt32("Amount", Amount)
        .SetInt32("Index", Index)
        .SetString("Collection", Collection);
    return r;
}

// Braces fill the constructor's parameters by position, so the order here must follow it. A record
// without a collection name gives an empty one.
IDAmountIndexSaveData IDAmountIndexSaveData::FromRecord(const save::Record& record) {
    return {record.GetUInt32("ID"), record.GetInt32("Amount"), record.GetInt32("Index"),
            record.GetString("Collection").value_or(std::string())};
}

const save::RecordLayout& IDAmountIndexSaveData::Layout() {
    static const save::RecordLayout layout = save::RecordLayout("IDAmountIndexSaveData")
                                                 .Add("ID", save::FieldType::UInt32)
                                                 .Add("Amount", save::FieldType::Int32)
                                                 .Add("Index", save::FieldType::Int32)
                                                 .Add("Collection", save::FieldType::String);
    return layout;
}

const save::RecordLayout& HotbarSaver::Layout() {
    static const save::RecordLayout layout =
        save::RecordLayout("HotbarSaveData")
            .AddList("ItemIDAmounts", std::make_shared<save::RecordLayout>(IDAmountIndexSaveData::Layout()));
    return layout;
}

void HotbarSaver::RemapReferences(const runtime::CopyMap& map) {
    // Without a copy of the hotbar in the map, the reference stays on the one it had.
    if (Hotbar* copy = map.FindAs(hotbar.Get())) {
        hotbar = copy;
    }
}

Hotbar* HotbarSaver::Target() {
    // The component on this object is only the fallback for an unset reference.
    if (Hotbar* h = hotbar.Get()) {
        return h;
    }
    return GetComponent<Hotbar>();
}

std::string HotbarSaver::SerializeSaveData() {
    save::RecordList entries;
    if (Hotbar* h = Target()) {
        // Only occupied slots arrive here, so each entry has to carry its own index.
        for (const HotbarSlotRecord& slot : h->SlotRecords()) {
            entries.push_back(
                IDAmountIndexSaveData(slot.id, slot.amount, slot.index, slot.collection).ToRecord());
        }
    } else {
        GetEngine().GetLog().Error(Describe() + ": no hotbar to save; an empty row is stored");
    }
    save::Record record;
    record.SetList("ItemIDAmounts", std::move(entries));
    return save::SerializeRecord(record);
}

void HotbarSaver::DeserializeAndLoadSaveData(const std::string& text) {
    // The text is rebuilt before the hotbar is looked up, so refused data never touches the row.
    const std::optional<save::Record> record = RebuildSaveData(text, Layout());
    if (!record) {
        return;  // refused with a warning; the hotbar stays as it is
    }
    Hotbar* h = Target();
    if (h == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": no hotbar to restore");
        return;
    }
    std::vector<HotbarSlotRecord> slots;
    for (const save::Record& entry : record->GetList("ItemIDAmounts")) {
        // Values are passed on unchecked; judging indexes, duplicates and collections is left to
        // RestoreSlots.
        const IDAmountIndexSaveData data = IDAmountIndexSaveData::FromRecord(entry);
        slots.push_back({data.ID, data.Amount, data.Index, data.Collection});
    }
    // Clears the row before filling it, so slots set earlier do not survive a load. The returned
    // count is not needed, as skipped records are logged there.
    h->RestoreSlots(slots);
}

}  // namespace sorvi::inventory
