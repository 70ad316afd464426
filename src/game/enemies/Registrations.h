#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// The enemies classes register in groups, each group from its own file.
void RegisterEnemyStats(reflect::Registry& registry);  // statistics, death, damage numbers, camera shake
void RegisterEnemyBehaviours(
    reflect::Registry& registry);  // monster behaviours, the rammer, shooting and missiles
void RegisterEnemySpawning(reflect::Registry& registry);  // the spawner and the object damage controller

}  // namespace sorvi::game
