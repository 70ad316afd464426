#pragma once
#include <cstdint>

#include "platform/inventory/DropAction.h"
#include "platform/inventory/Hotbar.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The drop action of a hotbar slot dragged onto another slot of the hotbar: the two slots swap their
// contents on both "Item Hotbar" and "ItemHotbarKonti", and the inventory system's slot 0 is saved.
// Missing hotbars and a source or drop slot that is missing or outside the rows are one error line
// and no effect.
class ItemViewSorviDevSamaLokasi final : public inventory::DropAction {
public:
    explicit ItemViewSorviDevSamaLokasi(runtime::Engine& engine) : mEngine(engine) {}

    runtime::Ref<inventory::Hotbar> hotbar;      // "Item Hotbar", found at each drop
    runtime::Ref<inventory::Hotbar> hotbarview;  // "ItemHotbarKonti", found at each drop
    int32_t savedata = 0;                        // not read

    void Drop(const inventory::DropHandler& handler) override;

private:
    runtime::Engine& mEngine;
};

}  // namespace sorvi::game
