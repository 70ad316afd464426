#pragma once
#include <string_view>

#include "platform/inventory/Inventory.h"
#include "platform/runtime/Ref.h"
#include "platform/save/Saver.h"

namespace sorvi::inventory {

// Saves what an inventory holds in slot 0 and puts it back when its scene starts, so items (and the
// hotbar slots that show them) survive a restart. Its record holds one list field, `Items`: per stack,
// in collection order then stack order, the item's ID, its definition's name, the amount and the
// collection's name. A restore empties the inventory and remakes every item under its saved ID; an
// entry whose definition is gone or whose ID is taken is skipped with an error line. Values set on
// single items (not their definitions) are not kept.
class InventorySaver final : public save::Saver {
public:
    static constexpr std::string_view kClassName = "InventorySaver";

    // Designer: the inventory to save; the one on this object when left empty.
    runtime::Ref<Inventory> inventory;

    InventorySaver() = default;

    void RemapReferences(const runtime::CopyMap& map);

    std::string SerializeSaveData() override;
    void DeserializeAndLoadSaveData(const std::string& record) override;

    static const save::RecordLayout& Layout();

private:
    Inventory* Target();
};

}  // namespace sorvi::inventory
