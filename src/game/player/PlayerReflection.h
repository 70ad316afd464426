#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the player-progression classes in the reflection tables, and installs on the registry's
// engine what the packages call back into: the damage copy rule and the quest reward actions.
void RegisterPlayer(reflect::Registry& registry);

}  // namespace sorvi::game
