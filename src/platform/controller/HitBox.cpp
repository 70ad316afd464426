/*
 * Relays trigger contacts from a weapon's collider to the MeleeWeapon and scales a damage value by
 * this box's percentage on request. Enter and stay contacts take the same path through Forward, so
 * the weapon can be told of the same collider many times and has to sort out repeats itself.
 */
#include "platform/controller/HitBox.h"

#include <algorithm>
#include <limits>

#include "platform/controller/MeleeWeapon.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {

// While no weapon is set, the parent search runs again on each call and its result is not stored.
MeleeWeapon* HitBox::Weapon() const {
    if (MeleeWeapon* weapon = mWeapon.Get()) {
        return weapon;
    }
    return GetGameObject().GetComponentInParent<MeleeWeapon>();
}

int32_t HitBox::ApplyPercentage(int32_t damageValue) const {
    int64_t percentage = damagePercentage;
    if (percentage < 0) {
        mReported.Report(GetEngine().GetLog(), "damagePercentage", [&] {
            return Describe() + ": damagePercentage " + std::to_string(damagePercentage) +
                   " is below 0; 0 is used";
        });
        percentage = 0;
    }
    // The product is taken in 64 bits: 15 at 50 percent gives 7, and 2000000000 at 200 percent
    // gives 4000000000, which is then clamped to 2147483647.
    const int64_t scaled = static_cast<int64_t>(damageValue) * percentage / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void HitBox::Start() {
    bool hasTrigger = false;
    for (physics::Collider* collider : GetGameObject().GetComponents<physics::Collider>()) {
        hasTrigger = hasTrigger || collider->isTrigger;
    }
    if (!hasTrigger) {
        GetEngine().GetLog().Error(
            Describe() +
            ": no trigger collider on its object; it reports no contacts (add a collider "
            "with isTrigger set)");
    }
}

void HitBox::OnTriggerEnter(physics::Collider& other) {
    Forward(other);
}

void HitBox::OnTriggerStay(physics::Collider& other) {
    Forward(other);
}

void HitBox::Forward(physics::Collider& other) {
    if (MeleeWeapon* weapon = Weapon()) {
        weapon->OnHitBoxContact(*this, other);
    }
}

}  // namespace sorvi::controller
