/*
 * Splits the dungeon's registration into the run's classes and the gates, each with its own
 * function.
 */
#include "game/dungeon/DungeonReflection.h"

#include "game/dungeon/Registrations.h"

namespace sorvi::game {

void RegisterDungeon(reflect::Registry& registry) {
    RegisterDungeonRun(registry);
    RegisterGates(registry);
}

}  // namespace sorvi::game
