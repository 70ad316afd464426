#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the enemies classes in the reflection tables. Once per engine.
void RegisterEnemies(reflect::Registry& registry);

}  // namespace sorvi::game
