/*
 * Launches a pooled projectile from the spawn point and leaves it free of any parent.
 */
#include "game/equipment/SistemTembak.h"

#include "platform/inventory/ObjectPool.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void SistemTembak::Shoot() {
    // Picks the first missing reference, so with both unset only m_Projectile is named.
    const char* missing = !m_Projectile             ? "m_Projectile"
                          : !m_ProjectileSpawnPoint ? "m_ProjectileSpawnPoint"
                                                    : nullptr;
    if (missing != nullptr) {
        GetEngine().GetLog().Error(Describe() + ": Shoot ignored: " + missing + " is not set");
        return;
    }
    runtime::GameObject& shot =
        GetEngine().GetService<inventory::ObjectPool>().Take(*m_Projectile, m_ProjectileSpawnPoint.Get());
    runtime::Transform& transform = shot.GetTransform();
    // Zero position and identity rotation under the spawn point give exactly its pose. Detaching
    // comes last, as these local values without a parent would mean the world origin.
    transform.SetLocalPosition(runtime::Vector3());
    transform.SetLocalRotation(runtime::Quaternion::Identity());
    transform.SetParent(nullptr, true);
}

}  // namespace sorvi::game
