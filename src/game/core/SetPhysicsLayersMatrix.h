#pragma once
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// The scene's physics setting: at creation, tells the physics world to ignore collisions between two
// objects that are both on layer 2, and does nothing else. The setting belongs to the engine's physics
// world, so it lasts after the component and its scene are gone.
class SetPhysicsLayersMatrix : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SetPhysicsLayersMatrix";
    static constexpr int kIgnoredLayer = 2;

    void Awake() override;
};

}  // namespace sorvi::game
