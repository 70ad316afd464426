/*
 * Joins the two loot registration groups into a single call for the engine.
 */
#include "game/loot/LootReflection.h"

#include "game/loot/Registrations.h"

namespace sorvi::game {

void RegisterLoot(reflect::Registry& registry) {
    RegisterDrops(registry);
    RegisterBreakables(registry);
}

}  // namespace sorvi::game
