#include "game/loot/CheckItemExist.h"

#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void CheckItemExist::Start() {
    StartRoutine(Periksa());
}

runtime::Routine CheckItemExist::Periksa() {
    co_await runtime::Seconds(0.5f);
    runtime::Engine& engine = GetEngine();
    // An unknown name is written by the item database; it counts as not held. So does a missing
    // inventory (a designer error, with its own line).
    const inventory::ItemDefinition* definition =
        engine.GetService<inventory::ItemDatabaseService>().FindDefinition(NamaItem);
    bool held = false;
    if (const inventory::Inventory* bag = Inven.Get()) {
        held = definition != nullptr && static_cast<bool>(bag->GetItemInfo(*definition));
    } else {
        engine.GetLog().Error(Describe() + ": Inven is not set; the item counts as not held");
    }
    (held ? OnItemExist : OnItemNotExist).Invoke(engine);
}

}  // namespace sorvi::game
