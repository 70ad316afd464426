#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/inventory/Equipper.h"
#include "platform/inventory/Inventory.h"
#include "platform/runtime/Ref.h"
#include "platform/save/Saver.h"

namespace sorvi::inventory {

// Saves what an inventory holds in slot 0 and puts it back when its scene starts, so items (and the
// hotbar slots that show them) survive a restart. Its record holds one list field, `Items`: per stack,
// in collection order then stack order, the item's ID, its definition's name, the amount and the
// collection's name and whether the item is equipped. A restore empties the inventory, remakes every
// item under its saved ID and equips again what was equipped; an entry whose definition is gone or
// whose ID is taken is skipped with an error line. Values set on single items (not their definitions)
// are not kept. Records written before the equipped mark existed (LegacyLayout) restore as before,
// with nothing equipped.
//
// A character that cannot show an equipped item (no equipper, or no object for the item below it,
// as in a scene whose player model lacks the item) keeps its mark: the item stays in the pack, and
// the next save writes it equipped again, so passing through such a scene does not take it off.
class InventorySaver final : public save::Saver {
public:
    static constexpr std::string_view kClassName = "InventorySaver";

    // Designer: the inventory to save; the one on this object when left empty.
    runtime::Ref<Inventory> inventory;
    // Designer: the equipper that shows the inventory's items; the one on this object when left empty.
    runtime::Ref<Equipper> equipper;

    InventorySaver() = default;

    void RemapReferences(const runtime::CopyMap& map);

    std::string SerializeSaveData() override;
    void DeserializeAndLoadSaveData(const std::string& record) override;

    static const save::RecordLayout& Layout();
    // The record as it was stored before entries carried `Equipped`.
    static const save::RecordLayout& LegacyLayout();

private:
    Inventory* Target();
    Equipper* TargetEquipper();
    void RestoreEquipped(const std::vector<std::shared_ptr<Item>>& items);

    // IDs of items restored as equipped that this character could not show.
    std::set<uint32_t> mKeptEquipped;
};

}  // namespace sorvi::inventory
