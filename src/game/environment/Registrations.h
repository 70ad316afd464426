#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// The environment classes register in groups: the clock and its lighting in EnvironmentReflection.cpp,
// the groups below from their own files.
void RegisterWind(reflect::Registry& registry);  // wind, grass, ambient motion, the fog switch

}  // namespace sorvi::game
