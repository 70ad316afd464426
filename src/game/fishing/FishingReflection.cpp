/*
 * Registers the fishing classes by running the reel-in group, then the controller group.
 */
#include "game/fishing/FishingReflection.h"

#include "game/fishing/Registrations.h"

namespace sorvi::game {

void RegisterFishing(reflect::Registry& registry) {
    RegisterReelIn(registry);
    RegisterFishingControl(registry);
}

}  // namespace sorvi::game
