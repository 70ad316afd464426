#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// The dungeon classes register in groups, each group from its own file.
void RegisterGates(reflect::Registry& registry);       // doors, key checks and forced moves
void RegisterDungeonRun(reflect::Registry& registry);  // the run, its rewards, chests, hit and death sounds

}  // namespace sorvi::game
