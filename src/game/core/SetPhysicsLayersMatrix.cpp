/*
 * Switches off collisions within one layer; pairs with other layers are not touched.
 */
#include "game/core/SetPhysicsLayersMatrix.h"

#include "platform/physics/PhysicsWorld.h"

namespace sorvi::game {

void SetPhysicsLayersMatrix::Awake() {
    GetEngine().GetService<physics::PhysicsWorld>().IgnoreLayerCollision(kIgnoredLayer, kIgnoredLayer, true);
}

}  // namespace sorvi::game
