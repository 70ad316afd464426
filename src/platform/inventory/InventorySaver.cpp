#include "platform/inventory/InventorySaver.h"

#include <memory>

#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/runtime/Engine.h"
#include "platform/save/RecordCodec.h"

namespace sorvi::inventory {

const save::RecordLayout& InventorySaver::Layout() {
    static const save::RecordLayout layout = [] {
        auto entry = std::make_shared<save::RecordLayout>("InventoryItemSaveData");
        entry->Add("ID", save::FieldType::UInt32)
            .Add("Definition", save::FieldType::String)
            .Add("Amount", save::FieldType::Int32)
            .Add("Collection", save::FieldType::String);
        return save::RecordLayout("InventorySaveData").AddList("Items", entry);
    }();
    return layout;
}

void InventorySaver::RemapReferences(const runtime::CopyMap& map) {
    if (Inventory* copy = map.FindAs(inventory.Get())) {
        inventory = copy;
    }
}

Inventory* InventorySaver::Target() {
    if (Inventory* i = inventory.Get()) {
        return i;
    }
    return GetComponent<Inventory>();
}

std::string InventorySaver::SerializeSaveData() {
    save::RecordList entries;
    if (Inventory* inv = Target()) {
        for (const auto& collection : inv->Collections()) {
            for (const ItemStack& stack : collection->Stacks()) {
                save::Record entry;
                entry.SetUInt32("ID", stack.item->GetId())
                    .SetString("Definition", stack.item->GetName())
                    .SetInt32("Amount", stack.amount)
                    .SetString("Collection", collection->GetName());
                entries.push_back(std::move(entry));
            }
        }
    } else {
        GetEngine().GetLog().Error(Describe() + ": no inventory to save; an empty one is stored");
    }
    save::Record record;
    record.SetList("Items", std::move(entries));
    return save::SerializeRecord(record);
}

void InventorySaver::DeserializeAndLoadSaveData(const std::string& text) {
    const std::optional<save::Record> record = RebuildSaveData(text, Layout());
    if (!record) {
        return;  // refused with a warning; the inventory stays as it is
    }
    Inventory* inv = Target();
    if (inv == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": no inventory to restore");
        return;
    }
    for (const auto& collection : inv->Collections()) {
        collection->Clear();
    }
    auto& items = GetEngine().GetService<ItemDatabaseService>();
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
            collection->AddItem(std::move(item), entry.GetInt32("Amount"));
        }
    }
}

}  // namespace sorvi::inventory
