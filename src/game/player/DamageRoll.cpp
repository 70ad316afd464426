/*
 * Turns one damage record into another with a newly rolled value, using the totals of the
 * published statistics hub. The steps run in a fixed order: base damage, then the critical, then
 * the skill bonus, and each works on the damageValue left by the one before. The remaining
 * settings are carried over unchanged at the end.
 */
#include "game/player/DamageRoll.h"

#include "game/core/Instance.h"
#include "game/core/StatArithmetic.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

controller::DamageRecord RollDamageCopy(runtime::Engine& engine, const controller::DamageRecord& source) {
    // Without a hub the hit is copied as it is.
    const CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(engine, "damage roll");
    if (hub == nullptr) {
        return source;
    }
    runtime::Random& random = engine.GetRandom();
    controller::DamageRecord copy;

    copy.RandomDamage = source.RandomDamage;
    if (copy.RandomDamage) {
        copy.damageValue = random.Range(hub->Total_Atk, hub->Total_MAtk);
        copy.rand = copy.damageValue;
    } else {
        copy.damageValue = source.damageValue;
    }

    const int32_t base = copy.damageValue;
    copy.DataRandomDMG = base;
    copy.HasilDMG = base;
    copy.CritActive = false;
    const float draw = random.Range(0.0f, 100.0f);
    // The comparison is strict, so a rate of 0 never gives a critical, even on a draw of exactly
    // 0.
    if (draw < static_cast<float>(hub->Total_CritRate)) {
        copy.CritActive = true;
        // With base 40 and Total_CritDMG 50 this is 80 + 2000 / 100 = 100; the division drops the
        // fraction.
        const int32_t critical = WrapAdd(WrapMultiply(2, base), WrapMultiply(hub->Total_CritDMG, base) / 100);
        copy.damageValue = critical;
        copy.HasilDMG = critical;
    }

    copy.SkillDMG = source.SkillDMG;
    if (copy.SkillDMG) {
        // Scales the damage after the critical: SkillDMGValue 0.5 on 100 adds 50, giving
        // damageValue 150 while HasilDMG stays 100.
        const float bonus = source.SkillDMGValue * static_cast<float>(copy.damageValue);
        copy.damageValue = WrapAdd(copy.damageValue, TruncateToInt32(bonus));
    }

    copy.staminaBlockCost = source.staminaBlockCost;
    copy.staminaRecoveryDelay = source.staminaRecoveryDelay;
    copy.ignoreDefense = source.ignoreDefense;
    copy.activeRagdoll = source.activeRagdoll;
    copy.sender = source.sender;
    copy.receiver = source.receiver;
    copy.recoilID = source.recoilID;
    copy.reactionID = source.reactionID;
    copy.damageType = source.damageType;
    copy.hitPosition = source.hitPosition;
    copy.senselessTime = source.senselessTime;
    copy.force = source.force;
    return copy;
}

}  // namespace sorvi::game
