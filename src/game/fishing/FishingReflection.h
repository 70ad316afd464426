#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the fishing classes in the reflection tables. Once per engine.
void RegisterFishing(reflect::Registry& registry);

}  // namespace sorvi::game
