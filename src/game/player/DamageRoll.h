#pragma once

#include "platform/controller/DamageRecord.h"

namespace sorvi::runtime {
class Engine;
}

namespace sorvi::game {

// The game's copy rule of damage records: every copy rolls its damage anew from the player's totals
// held by the published statistics hub.
//   - RandomDamage set: the base is a random integer in [Total_Atk, Total_MAtk) (Random::Range's
//     half-open rule); otherwise the source's damageValue.
//   - A draw in [0, 100] below Total_CritRate is a critical: 2 x base + Total_CritDMG x base / 100.
//   - SkillDMG set: adds SkillDMGValue x damage (fraction dropped) to damageValue, not to HasilDMG.
//   - The controller's own settings are copied; damageValueMax, CritRate, CritDMG, SkillDMGValue and
//     hitReaction keep a new record's defaults.
// Without a published hub this is an error (one line on the engine's log) and the copy is the plain
// member-wise one.
controller::DamageRecord RollDamageCopy(runtime::Engine& engine, const controller::DamageRecord& source);

}  // namespace sorvi::game
