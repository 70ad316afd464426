#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/equipment/SkillSystem.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The player's skills, indexed by skill number; the skill buttons call it.
class SistemSkill : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemSkill";

    // The published list; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<SistemSkill>> instance;

    std::vector<runtime::Ref<SkillSystem>> Skill;  // designer: the skills, by skill number

    // A skill button: draws the weapon (even while the skill cools down), then uses skill `id`.
    void BtnSkillCD(int32_t id);

    // Skill `id`, or null with one error line naming `who` when the number is outside Skill or the
    // entry is not set.
    SkillSystem* FindSkill(int32_t id, const std::string& who) const;

    void Awake() override;
};

}  // namespace sorvi::game
