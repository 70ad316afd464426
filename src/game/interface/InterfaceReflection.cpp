/*
 * Fills the reflection registry by calling four group functions, each of which declares its own
 * classes.
 */
#include "game/interface/InterfaceReflection.h"

#include "game/interface/Registrations.h"

namespace sorvi::game {

void RegisterInterface(reflect::Registry& registry) {
    RegisterSoundPlayer(registry);
    RegisterSceneFlow(registry);
    RegisterTouchMovement(registry);
    RegisterPanels(registry);
}

}  // namespace sorvi::game
