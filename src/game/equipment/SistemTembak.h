#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/sensor/RangeSensor.h"

namespace sorvi::game {

// Launches projectiles: each shot takes a copy of the projectile template from the inventory
// system's object pool and places it exactly at the spawn point, facing the spawn point's forward.
class SistemTembak : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemTembak";

    runtime::Ref<runtime::GameObject> m_Projectile;  // designer: the projectile template
    // Designer: where shots start. The spawn point's object: data files reference objects, not their
    // transforms.
    runtime::Ref<runtime::Transform> m_ProjectileSpawnPoint;
    runtime::Ref<sensor::RangeSensor> sensor;  // not read

    // Launches one projectile (a copy under the spawn point, then detached keeping its world pose).
    // A missing template or spawn point is one error line and no shot.
    void Shoot();
};

}  // namespace sorvi::game
