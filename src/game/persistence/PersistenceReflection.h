#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the savers (world state, player statistics), the manual hotbar store and the save-slot
// button in the reflection tables, and installs the world-state saver's refill save as the reward of
// the "RefillTenaga" advert on the registry's engine. Once per engine.
void RegisterPersistence(reflect::Registry& registry);

}  // namespace sorvi::game
