/*
 * Puts a cool-down gate in front of a skill's animation. All lookups come before the first effect,
 * so a missing manager or skill leaves no animation played, no stamina spent and no cool-down
 * started.
 */
#include "game/equipment/GenericAnimationActionSorviDev.h"

#include <string>

#include "game/core/Instance.h"
#include "game/equipment/SistemSkill.h"
#include "game/equipment/SistemWeapon.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

namespace {
// What the clip "Skill1" costs.
constexpr float kSkill1Stamina = 30.0f;
constexpr float kSkill1RecoverySeconds = 2.0f;
}  // namespace

void GenericAnimationActionSorviDev::TriggerAnimation() {
    // With either flag unset the action plays ungated and needs no manager.
    if (!AnimasiSkill || !CheckSkill) {
        PlayAnimation();
        return;
    }
    const std::string who = Describe() + ": the skill gate";
    SistemSkill* skills = Published<SistemSkill>(GetEngine(), who);
    SkillSystem* skill = skills != nullptr ? skills->FindSkill(IDSkil, who) : nullptr;
    // Each lookup runs only if the one before succeeded, so a null `weapon` stands for any of the
    // three failures, and past the check below `skill` is not null either.
    SistemWeapon* weapon = skill != nullptr ? Published<SistemWeapon>(GetEngine(), who) : nullptr;
    if (weapon == nullptr) {
        return;
    }
    if (skill->SkillTerpakai) {
        GetEngine().GetLog().Write("Skill Colldown");
        return;
    }
    PlayAnimation();
    if (animationClip == "Skill1") {
        CustomStamina(kSkill1Stamina, kSkill1RecoverySeconds);
    }
    weapon->PakaiSenjataOtomatis();
    // Reached only when the animation was played, so a refused attempt does not restart the
    // cool-down.
    skill->SkillTerpanggil();
}

void GenericAnimationActionSorviDev::MainAnimasi() {
    PlayAnimation();
    GetEngine().GetLog().Write("Terpencet");
}

void GenericAnimationActionSorviDev::CustomStamina(float stamina, float timerecovery) {
    controller::PlayerMotor* motor = controller.Get();
    if (motor == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": CustomStamina ignored: no controller");
        return;
    }
    motor->SetStaminaRecoveryDelay(timerecovery);
    motor->ReduceStamina(stamina, false);
}

}  // namespace sorvi::game
