#pragma once
#include "platform/inventory/ItemAction.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

// The item action "Consume" of healing items: removes one of the item from the main collection of
// the inventory holding it, adds its "HealAmount" health and "StaminaAmount" stamina through the
// statistics hub and plays heal effect "IDPartikel". An item without those attributes, an effect
// number outside the heal effects, or an item held by no inventory is one error line and no effect.
class ItemHealingSorviDev final : public inventory::ItemAction {
public:
    explicit ItemHealingSorviDev(runtime::Engine& engine) : ItemAction("Consume"), mEngine(engine) {}

    void Invoke(const inventory::ItemInfo& info, inventory::ItemUser& user) override;

private:
    runtime::Engine& mEngine;
};

}  // namespace sorvi::game
