#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the dungeon classes in the reflection tables. Once per engine.
void RegisterDungeon(reflect::Registry& registry);

}  // namespace sorvi::game
