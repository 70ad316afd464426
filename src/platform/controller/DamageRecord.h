#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::controller {

// One hit, as the hit pipeline passes it from a weapon, projectile or contact to the target. The
// fields are in their declared order; the game's roll (RandomDamage ... HasilDMG) lives beside the
// package's own. A record is a plain value: each stage of the pipeline works on its own copy, made
// through DamageRules::Copy (see DamageRules.h), never through the C++ copy alone.
struct DamageRecord {
    bool RandomDamage = false;  // a copy rolls its base damage from the player's range
    bool SkillDMG = false;      // a copy adds a skill bonus
    int32_t damageValue = 15;   // what the struck target loses
    int32_t damageValueMax = 15;
    float CritRate = 0.0f;
    int32_t CritDMG = 1;
    float SkillDMGValue = 0.0f;  // fraction of the damage added as skill bonus
    float staminaBlockCost = 5.0f;
    float staminaRecoveryDelay = 1.0f;  // seconds
    bool ignoreDefense = false;         // blocking and dodging do not apply
    bool activeRagdoll = false;
    float senselessTime = 0.0f;  // seconds
    runtime::Ref<runtime::Transform> sender;
    runtime::Ref<runtime::Transform> receiver;
    runtime::Vector3 hitPosition;
    bool hitReaction = true;
    int32_t recoilID = 0;
    int32_t reactionID = 0;
    std::string damageType;
    runtime::Vector3 force;
    int32_t rand = 0;           // the base damage last rolled from the range
    int32_t DataRandomDMG = 0;  // this copy's base damage, before a critical
    bool CritActive = false;    // this copy is a critical hit
    int32_t HasilDMG = 0;       // after a critical, before the skill bonus

    // A record of a bare value (fall damage and the like): only damageValue differs from a new
    // record, and nothing is rolled.
    static DamageRecord FromValue(int32_t value) {
        DamageRecord record;
        record.damageValue = value;
        return record;
    }
};

}  // namespace sorvi::controller
