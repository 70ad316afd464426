#pragma once
#include <cstdint>
#include <string>

#include "platform/inventory/Hotbar.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The two hotbars the drop actions work on, found at each drop by the names of their scene objects.
struct HotbarPair {
    static constexpr const char* kHotbarName = "Item Hotbar";
    static constexpr const char* kHotbarViewName = "ItemHotbarKonti";

    runtime::Ref<inventory::Hotbar> hotbar;
    runtime::Ref<inventory::Hotbar> hotbarview;

    // Finds both; false, with one error line "<who> ignored: ..." naming the first missing one.
    bool Find(runtime::Engine& engine, const std::string& who);
    // Whether `slot` lies within both rows; otherwise one error line naming `what` ("the drop slot").
    bool CheckSlot(runtime::Engine& engine, int32_t slot, const std::string& what,
                   const std::string& who) const;
};

// Saves the inventory system's slot 0 to storage.
void SaveInventorySlot(runtime::Engine& engine);

}  // namespace sorvi::game
