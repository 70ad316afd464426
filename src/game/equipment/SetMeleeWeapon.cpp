/*
 * Arms or disarms the melee manager above this weapon model when the model becomes active, going
 * by the slot number in the published SistemWeapon.
 */
#include "game/equipment/SetMeleeWeapon.h"

#include <string>

#include "game/core/Instance.h"
#include "game/equipment/SistemWeapon.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::game {

void SetMeleeWeapon::OnEnable() {
    const std::string who = Describe() + ": binding the right-hand weapon";
    SistemWeapon* weapons = Published<SistemWeapon>(GetEngine(), who);
    if (weapons == nullptr) {
        return;
    }
    Weapon = GetGameObject().GetComponentInParent<controller::MeleeManager>();
    if (!Weapon) {
        GetEngine().GetLog().Error(who + " ignored: no MeleeManager on this object or above it");
        return;
    }
    Weapon->SetRightWeapon(GetComponent<controller::MeleeWeapon>());
    // The weapon is handed over first and withdrawn again for slot 0, so the manager's last call
    // there is the one with null.
    if (weapons->ID_Weap == 0) {
        Weapon->SetRightWeapon(nullptr);
    }
}

void SetMeleeWeapon::CheckDMG() {
}

}  // namespace sorvi::game
