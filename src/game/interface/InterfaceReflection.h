#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the interface classes in the reflection tables. Once per engine.
void RegisterInterface(reflect::Registry& registry);

}  // namespace sorvi::game
