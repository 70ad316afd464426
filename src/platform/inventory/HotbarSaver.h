#pragma once
#include <string_view>

#include "platform/inventory/Hotbar.h"
#include "platform/runtime/Ref.h"
#include "platform/save/Saver.h"

namespace sorvi::inventory {

// Saves a hotbar's occupied slots in slot 0 and puts them back when its scene starts. Its record holds
// one list field, `ItemIDAmounts`: an IDAmountIndexSaveData per occupied slot, in ascending slot order
// (empty slots have no entry). The items themselves are kept by the inventory; a slot whose item is no
// longer held when the hotbar is restored stays empty (the hotbar writes a warning).
class HotbarSaver final : public save::Saver {
public:
    static constexpr std::string_view kClassName = "HotbarSaver";

    // Designer: the hotbar to save; the one on this object when left empty.
    runtime::Ref<Hotbar> hotbar;

    HotbarSaver() = default;

    void RemapReferences(const runtime::CopyMap& map);

    std::string SerializeSaveData() override;
    void DeserializeAndLoadSaveData(const std::string& record) override;

    static const save::RecordLayout& Layout();

private:
    Hotbar* Target();
};

}  // namespace sorvi::inventory
