#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the loot classes in the reflection tables. Once per engine.
void RegisterLoot(reflect::Registry& registry);

}  // namespace sorvi::game
