#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"

namespace sorvi::controller {

class MeleeWeapon;

// Sits on the object of a weapon's trigger collider and passes its trigger contacts (enter and stay,
// so a target already inside when the hit window opens is hit too) to its weapon, which decides
// whether they land. The weapon is the one that lists this box, or else the nearest MeleeWeapon on
// this object or a parent.
class HitBox : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "HitBox";

    // Percent of the weapon's damage this box deals: applied to the copy it delivers, dropping the
    // fraction toward zero. Below 0 counts as 0 (with an error line).
    int32_t damagePercentage = 100;

    HitBox() = default;

    MeleeWeapon* Weapon() const;
    void SetWeapon(MeleeWeapon* weapon) { mWeapon = weapon; }

    // `damageValue` with this box's percentage applied, within the 32-bit range.
    int32_t ApplyPercentage(int32_t damageValue) const;

    void Start() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerStay(physics::Collider& other) override;

private:
    void Forward(physics::Collider& other);

    runtime::Ref<MeleeWeapon> mWeapon;
    mutable runtime::ReportedProblems mReported;
};

}  // namespace sorvi::controller
