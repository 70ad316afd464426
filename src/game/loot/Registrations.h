#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// The loot classes register in groups, each group from its own file.
void RegisterDrops(reflect::Registry& registry);       // loot drops, item pickups, arming thrown pickups
void RegisterBreakables(reflect::Registry& registry);  // breakable objects

}  // namespace sorvi::game
