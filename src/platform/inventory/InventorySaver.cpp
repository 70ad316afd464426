/*
 * Writes the stacks of an inventory as one flat list of entries and rebuilds the inventory from
 * such a list. Loading tries the current layout, then the legacy one, empties the collections,
 * remakes the items and only then equips. `mKeptEquipped` ties the two directions together: a
 * restore fills it with the marks it could not show, and the next save reads it. The item database
 * has to be in place before a load, because entries name their definitions.
 */
#include "platform/inventory/InventorySaver.h"

#include <memory>

#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/runtime/Engine.h"
#include "platform/save/RecordCodec.h"

namespace sorvi::inventory {
namespace {

// Both layouts are built here, so they differ in the "Equipped" field and nothing else.
save::RecordLayout ItemsLayout(bool withEquipped) {
    auto entry = std::make_shared<save::RecordLayout>("InventoryItemSaveData");
    entry->Add("ID", save::FieldType::UInt32)
        .Add("Definition", save::FieldType::String)
        .Add("Amount", save::FieldType::Int32)
        .Add("Collection", save::FieldType::String);
    if (withEquipped) {
        entry->Add("Equipped", save::FieldType::Bool);
    }
    return save::RecordLayout("InventorySaveData").AddList("Items", entry);
}

}  // namespace

const save::RecordLayout& InventorySaver::Layout() {
    static const save::RecordLayout layout = ItemsLayout(true);
    return layout;
}

const save::RecordLayout& InventorySaver::LegacyLayout() {
    static const save::RecordLayout layout = ItemsLayout(false);
    return layout;
}

// A reference whose target was copied too is moved to the copy; otherwise it keeps pointing at the
// original.
void InventorySaver::RemapReferences(const runtime::CopyMap& map) {
    if (Inventory* copy = map.FindAs(inventory.Get())) {
        inventory = copy;
    }
    if (Equipper* copy = map.FindAs(equipper.Get())) {
        equipper = copy;
    }
}

// The designer's reference comes first, then the component on this object. The result is null when
// there is neither, so callers have to check it.
Inventory* InventorySaver::Target() {
    if (Inventory* i = inventory.Get()) {
        return i;
    }
    return GetComponent<Inventory>();
}

Equipper* InventorySaver::TargetEquipper() {
    if (Equipper* e = equipper.Get()) {
        return e;
    }
    return GetComponent<Equipper>();
}

std::string InventorySaver::SerializeSaveData() {
    save::RecordList entries;
    if (Inventory* inv = Target()) {
        const Equipper* shows = TargetEquipper();
        for (const auto& collection : inv->Collections()) {
            for (const ItemStack& stack : collection->Stacks()) {
                // With no equipper the first half is false for each stack, and only the IDs kept
                // by the last restore give the mark.
                const bool equipped = (shows != nullptr && shows->IsEquipped(*stack.item)) ||
                                      mKeptEquipped.contains(stack.item->GetId());
                save::Record entry;
                entry.SetUInt32("ID", stack.item->GetId())
                    .SetString("Definition", stack.item->GetName())
                    .SetInt32("Amount", stack.amount)
                    .SetString("Collection", collection->GetName())
                    .SetBool("Equipped", equipped);
                entries.push_back(std::move(entry));
            }
        }
    } else {
        // The record still gets its "Items" list, without entries, so loading it later empties the
        // inventory it is loaded into.
        GetEngine().GetLog().Error(Describe() + ": no inventory to save; an empty one is stored");
    }
    save::Record record;
    record.SetList("Items", std::move(entries));
    return save::SerializeRecord(record);
}

void InventorySaver::DeserializeAndLoadSaveData(const std::string& text) {
    std::optional<save::Record> record = save::RebuildRecord(text, Layout()).record;
    if (!record) {
        // The first refusal is not reported here, since a record in the older layout is expected
        // to fail the current one.
        record = save::RebuildRecord(text, LegacyLayout()).record;
    }
    if (!record) {
        RebuildSaveData(text, Layout());  // says once why the record was refused
        return;                           // the inventory stays as it is
    }
    Inventory* inv = Target();
    if (inv == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": no inventory to restore");
        return;
    }
    // Emptied only once the record and the inventory are both known, so a failed load loses
    // nothing. It also has to come before the items are remade: a stack left here would keep its
    // item alive, and an entry with the same ID would be skipped.
    for (const auto& collection : inv->Collections()) {
        collection->Clear();
    }
    auto& items = GetEngine().GetService<ItemDatabaseService>();
    std::vector<std::shared_ptr<Item>> equipped;
    for (const save::Record& entry : record->GetList("Items")) {
        const std::string collectionName = entry.GetString("Collection").value_or(std::string());
        ItemCollection* collection = inv->FindCollection(collectionName);
        if (collection == nullptr) {
            GetEngine().GetLog().Error(Describe() + ": saved collection '" + collectionName +
                                       "' is not in the inventory; its items are skipped");
            continue;
        }
        std::shared_ptr<Item> item = items.CreateItemWithId(
            entry.GetString("Definition").value_or(std::string()), entry.GetUInt32("ID"));
        if (item != nullptr) {
            if (entry.GetBool("Equipped")) {
                // Takes its own shared pointer, because `item` is moved into the collection below.
                // Equipping waits until the whole list is restored.
                equipped.push_back(item);
            }
            collection->AddItem(std::move(item), entry.GetInt32("Amount"));
        }
    }
    RestoreEquipped(equipped);
}

void InventorySaver::RestoreEquipped(const std::vector<std::shared_ptr<Item>>& items) {
    // Marks from an earlier restore belong to contents that are gone, so the set starts empty each
    // time.
    mKeptEquipped.clear();
    Equipper* shows = TargetEquipper();
    if (shows != nullptr) {
        shows->UnequipAll();  // what it showed came from the contents just replaced
    }
    for (const std::shared_ptr<Item>& item : items) {
        // An item without an object to show it is not passed to Equip; its ID is remembered
        // instead, and SerializeSaveData writes the mark again.
        if (shows != nullptr && shows->FindItemObject(item->GetDefinition()) != nullptr) {
            shows->Equip(item);
        } else {
            mKeptEquipped.insert(item->GetId());
        }
    }
}

}  // namespace sorvi::inventory
