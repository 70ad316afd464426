#pragma once
#include <string_view>

#include "platform/controller/AIMotor.h"

namespace sorvi::game {

// A damageable object: the enemy controller with its navigation, target detection, target tracking
// and attack left out. It takes the player's hits, loses health, plays the hit reaction, raises the
// damage-received and death events and can fall as a ragdoll, but never moves, looks or attacks by
// itself, and shows no damage numbers. Health, reactions, death and the ragdoll are the AI motor's.
class VControlObjjectSorviDev : public controller::AIMotor {
public:
    static constexpr std::string_view kClassName = "VControlObjjectSorviDev";

    // A fresh damage memory, the motor's start, and an empty map of AI components (none is gathered;
    // the detection point is not aligned).
    void Start() override;
    // The motor's damage handling, then a value of 1 or more is kept in the damage memory for 2 s and
    // `updatePathTime` goes back to 0.
    void TakeDamage(const controller::DamageRecord& damage) override;
    // The motor's update, then the damage memory counts down; no path, target or attack.
    void UpdateAI() override;
    // With `disableAgentOnStart`, the navigation agent is disabled first.
    void DisableAIController() override;
    // The motor's versions, then the head-track is switched back on (reset) or off (ragdoll).
    void ResetRagdoll() override;
    void EnableRagdoll() override;
};

}  // namespace sorvi::game
