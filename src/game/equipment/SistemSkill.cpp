/*
 * Turns a skill button press into a drawn weapon followed by the skill call. Both the skill and
 * the weapon controller must be found before either is used, so a failed press changes nothing.
 */
#include "game/equipment/SistemSkill.h"

#include <string>

#include "game/core/Instance.h"
#include "game/equipment/SistemWeapon.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SistemSkill::Awake() {
    Publish(*this, Publication::Replace);
}

SkillSystem* SistemSkill::FindSkill(int32_t id, const std::string& who) const {
    const runtime::Ref<SkillSystem>* entry =
        runtime::CheckedAt(GetEngine().GetLog(), who, "Skill", Skill, id);
    if (entry == nullptr) {
        return nullptr;
    }
    // A number outside the list has already been reported by CheckedAt; an empty entry is reported
    // here.
    SkillSystem* skill = entry->Get();
    if (skill == nullptr) {
        GetEngine().GetLog().Error(who + " ignored: Skill " + std::to_string(id) + " of " + Describe() +
                                   " is not set");
    }
    return skill;
}

void SistemSkill::BtnSkillCD(int32_t id) {
    const std::string who = Describe() + ": BtnSkillCD(" + std::to_string(id) + ")";
    SkillSystem* skill = FindSkill(id, who);
    // A missing skill skips this lookup, so the test of weapon below covers both.
    SistemWeapon* weapon = skill != nullptr ? Published<SistemWeapon>(GetEngine(), who) : nullptr;
    if (weapon == nullptr) {
        return;
    }
    weapon->PakaiSenjataOtomatis();
    skill->SkillTerpanggil();
}

}  // namespace sorvi::game
