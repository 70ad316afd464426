#include "game/equipment/SistemSkill.h"

#include <string>

#include "game/equipment/Published.h"
#include "game/equipment/SistemWeapon.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SistemSkill::Awake() {
    instance = runtime::Ref<SistemSkill>(this);
}

SkillSystem* SistemSkill::FindSkill(int32_t id, const std::string& who) const {
    if (id < 0 || static_cast<size_t>(id) >= Skill.size()) {
        GetEngine().GetLog().Error(who + " ignored: skill " + std::to_string(id) + " is outside the " +
                                   std::to_string(Skill.size()) + " skills of " + Describe());
        return nullptr;
    }
    SkillSystem* skill = Skill[static_cast<size_t>(id)].Get();
    if (skill == nullptr) {
        GetEngine().GetLog().Error(who + " ignored: Skill " + std::to_string(id) + " of " + Describe() +
                                   " is not set");
    }
    return skill;
}

void SistemSkill::BtnSkillCD(int32_t id) {
    const std::string who = Describe() + ": BtnSkillCD(" + std::to_string(id) + ")";
    SkillSystem* skill = FindSkill(id, who);
    SistemWeapon* weapon = skill != nullptr ? Published<SistemWeapon>(GetEngine(), who) : nullptr;
    if (weapon == nullptr) {
        return;
    }
    weapon->PakaiSenjataOtomatis();
    skill->SkillTerpanggil();
}

}  // namespace sorvi::game
