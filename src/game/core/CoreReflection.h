#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the shared game classes (the current-tool holder, the physics setting) in the reflection
// tables.
void RegisterCore(reflect::Registry& registry);

}  // namespace sorvi::game
