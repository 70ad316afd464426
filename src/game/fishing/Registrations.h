#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// The fishing classes register in groups, each group from its own file.
void RegisterReelIn(reflect::Registry& registry);  // the reel-in game
void RegisterFishingControl(
    reflect::Registry& registry);  // the fishing controller, the hook and the catch popup

}  // namespace sorvi::game
