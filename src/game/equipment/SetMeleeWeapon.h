#pragma once
#include <string_view>

#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// On a weapon's in-hand model: when enabled, hands the melee weapon on this object to the melee
// manager above it as the right-hand weapon; in the melee-only slot 0 the right hand is emptied
// instead, so the controller's unarmed attack fights.
class SetMeleeWeapon : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SetMeleeWeapon";

    runtime::Ref<controller::MeleeManager> Weapon;      // run time: found on this object or above
    runtime::Ref<controller::MeleeWeapon> WeaponCheck;  // not read

    // Does nothing (bound in scenes).
    void CheckDMG();

    void OnEnable() override;
};

}  // namespace sorvi::game
