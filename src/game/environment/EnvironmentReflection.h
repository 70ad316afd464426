#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the environment classes and the lighting preset asset in the reflection tables. Once per
// engine.
void RegisterEnvironment(reflect::Registry& registry);

}  // namespace sorvi::game
