#pragma once

#include <cstdint>
#include <string_view>

#include "platform/controller/MeleeAIBase.h"

namespace sorvi::controller {

// The simple enemy controller: the same chase and attack as the full one (see MeleeAIBase), a chance
// to dodge a hit by rolling, and its own death handler.
//
// Taking a hit, in this order:
//   1. ignored entirely while rolling, at a current health of 0 or less, or with its animator
//      disabled (a ragdoll disables it);
//   2. when the record does not ignore defence, the controller is not busy (swinging) and
//      ChanceToRoll() succeeds, the hit is dodged: the controller rolls and the record is ignored;
//   3. when neither blocking nor rolling, ShowDamageNumber(record), the game's hook;
//   4. the motor's damage handling (AIMotor::TakeDamage).
class SimpleMeleeAIController : public MeleeAIBase {
public:
    static constexpr std::string_view kClassName = "SimpleMeleeAIController";

    // Percent chance, 0..100, that a hit is dodged.
    float rollChance = 0.0f;
    int32_t Data_EXP = 0;
    int32_t Data_Gold = 0;

    // The chance-to-roll test: never with a chance of 0 or less (nothing is drawn); otherwise one
    // draw r of engine.GetRandom().Range(0, 100), both ends included, and success when r < rollChance
    // (so a chance of 100 fails only on a draw of exactly 100).
    bool ChanceToRoll();

    void TakeDamage(const DamageRecord& damage) override;

    // The death handler, for the scene to bind to the death event. The game overrides it (loot,
    // rewards); the package's version calls Destroyed() 2 seconds later.
    virtual void MusuhMati();
    // Stops this component's routines and destroys its object with everything on it.
    void Destroyed();
};

}  // namespace sorvi::controller
