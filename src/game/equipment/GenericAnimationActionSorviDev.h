#pragma once
#include <cstdint>
#include <string_view>

#include "platform/controller/GenericAnimationAction.h"

namespace sorvi::game {

// The controller's generic-animation action with the skill gate: an action marked as a skill
// animation that checks its skill is refused while the skill cools down ("Skill Colldown"); when it
// plays, the clip "Skill1" costs 30 stamina with a 2-second recovery delay, the weapon is drawn and
// the skill's cool-down starts.
class GenericAnimationActionSorviDev : public controller::GenericAnimationAction {
public:
    static constexpr std::string_view kClassName = "GenericAnimationActionSorviDev";

    bool AnimasiSkill = false;  // designer: this action is a skill animation
    bool CheckSkill = false;    // designer: check the skill's cool-down before playing
    int32_t IDSkil = 0;         // designer: the skill number in SistemSkill.Skill

    // Plays the action's animation at once, with no cool-down check and no stamina cost; logs
    // "Terpencet". For an interface button.
    void MainAnimasi();
    // Sets the controller's stamina-recovery delay to `timerecovery` seconds, then takes `stamina`
    // at once (not below 0). Code only: a designer binding takes at most one argument.
    void CustomStamina(float stamina, float timerecovery);

protected:
    // The skill gate; runs when the action fires (see GenericAnimationAction).
    void TriggerAnimation() override;
};

}  // namespace sorvi::game
