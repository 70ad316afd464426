/*
 * Pushes an object forward through its rigid body when it is enabled, and can destroy that object
 * on request.
 */
#include "game/equipment/AutoNembak.h"

#include "platform/physics/ForceMode.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void AutoNembak::OnEnable() {
    // Looked up again at each enable, replacing whatever the field held.
    rb = GetComponent<physics::Rigidbody>();
    if (!rb) {
        GetEngine().GetLog().Error(Describe() + ": no push: there is no Rigidbody on this object");
        return;
    }
    rb->AddForce(GetTransform().Forward() * TembakanSPD, physics::ForceMode::Force);
}

void AutoNembak::Hancur() {
    GetEngine().Destroy(GetGameObject());
}

}  // namespace sorvi::game
