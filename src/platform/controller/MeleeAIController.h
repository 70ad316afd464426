#pragma once

#include <string>
#include <string_view>

#include "platform/controller/MeleeAIBase.h"

namespace sorvi::controller {

// The full enemy controller: chases the object tagged "Player" inside its detection range and swings
// its MeleeManager inside its attack range (see MeleeAIBase), blocks and rolls, and keeps the
// received-damage memory.
//
// Taking a hit, in this order: when neither blocking nor rolling, ShowDamageNumber(record) (the game's
// hook) with the record as it arrived; then TryBlockAttack on a copy (a block takes `blockDefense`
// percent off the value); then the motor's damage handling (AIMotor::TakeDamage) with the copy; then a
// value of 1 or more is noted in the received-damage memory (2 seconds) and the path is set again at
// the next update.
class MeleeAIController : public MeleeAIBase {
public:
    static constexpr std::string_view kClassName = "MeleeAIController";

    float blockDefense = 50.0f;  // percent of a blocked hit's damage taken away, 0..100
    // Played when a block takes a hit: the trigger when the animator has it, else the state.
    std::string blockHitTrigger = "BlockHit";
    std::string blockHitState = "BlockHit";
    // After a hit it survives, an AI that is not blocking raises its guard with this chance (percent;
    // one draw r in [0, 100], the guard goes up when r < blockChance) and holds it blockDuration seconds.
    float blockChance = 0.0f;
    float blockDuration = 1.0f;

    // While blocking, takes `blockDefense` percent (rounded down) off a record that does not ignore
    // defence, plays the block reaction and returns true; otherwise leaves it and returns false.
    virtual bool TryBlockAttack(DamageRecord& damage);

    // The start step: a fresh received-damage memory, the motor's and the chase's start, the AI
    // components gathered (MeleeManager, HeadTrack, NavMeshAgent of this object, by class name) and
    // the detection-point alignment started.
    void Start() override;
    void TakeDamage(const DamageRecord& damage) override;
    // The chase and attack, then the received-damage memory counts down.
    void UpdateAI() override;
    // With `disableAgentOnStart`, the agent is disabled first.
    void DisableAIController() override;
    // The motor's versions, then the head-track is switched on again (reset) or off (ragdoll).
    void ResetRagdoll() override;
    void EnableRagdoll() override;
    // Adds a MeleeManager where missing.
    void CreateSecondaryComponents() override;

private:
    void MaybeRaiseGuard();
    runtime::Routine LowerGuardAfter(float seconds, uint64_t guard);

    uint64_t mGuard = 0;  // counts guards raised, so only the newest one lowers it
};

}  // namespace sorvi::controller
