/*
 * Registers the enemy classes in three groups on one registry: stats, behaviours, then spawning.
 */
#include "game/enemies/EnemiesReflection.h"

#include "game/enemies/Registrations.h"

namespace sorvi::game {

void RegisterEnemies(reflect::Registry& registry) {
    RegisterEnemyStats(registry);
    RegisterEnemyBehaviours(registry);
    RegisterEnemySpawning(registry);
}

}  // namespace sorvi::game
