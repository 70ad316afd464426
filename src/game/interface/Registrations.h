#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// The interface classes register in groups, each group from its own file.
void RegisterSoundPlayer(reflect::Registry& registry);    // the shared sound-effect player
void RegisterSceneFlow(reflect::Registry& registry);      // scene loading and transitions
void RegisterTouchMovement(reflect::Registry& registry);  // touch movement and camera-facing interface
void RegisterPanels(reflect::Registry& registry);         // panel animation, pause and settings

}  // namespace sorvi::game
