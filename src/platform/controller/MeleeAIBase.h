#pragma once

#include <string>
#include <string_view>

#include "platform/controller/AIMotor.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace sorvi::controller {

class MeleeManager;

// What the melee AI decides to do in one frame.
enum class MeleeAIAction {
    Idle,    // no target inside the detection range: stand
    Chase,   // walk towards the target
    Attack,  // start a swing now
    Hold,    // in range but not ready (or busy): stand and face the target
};

// The facts one decision is made from.
struct MeleeAISituation {
    bool hasTarget = false;
    float distance = 0.0f;  // to the target over the ground plane, world units
    float detectionRange = 0.0f;
    float attackRange = 0.0f;
    bool attackReady = false;  // the attack interval has passed and the AI is not blocking
    bool busy = false;         // swinging or rolling
};

// The chase and attack shared by both melee AI controllers.
//
// Each frame (UpdateAI, skipped once dead, while a ragdoll or with the AI switched off): the target
// is the first active object tagged `targetTag` (looked up again whenever the one held is gone).
// Decide() picks the action: no target, or farther than `detectionRange`: Idle (a chase in progress
// stops); farther than `attackRange`: Chase, unless busy (Hold); inside `attackRange`: Attack when the
// attack is ready and the AI is not busy, otherwise Hold. A chase sets the navigation agent's
// destination to the target whenever `updatePathTime` has run out, then waits `updatePathInterval`.
// Holding and attacking stop the agent and turn to face the target. An attack calls Attack() of the
// MeleeManager on this object and, when a swing starts, waits `attackInterval` seconds before the
// next one is ready.
//
// Block and roll: SetBlocking(true) holds a block (the `blockState` plays when the animator has it)
// until SetBlocking(false); Roll() plays `rollState` and rolls for `rollDuration` seconds. Both states
// end when the object is deactivated.
class MeleeAIBase : public AIMotor {
public:
    std::string targetTag = "Player";
    float detectionRange = 10.0f;             // world units
    float attackRange = 1.5f;                 // world units
    float attackInterval = 1.5f;              // seconds from the start of one swing until the next is ready
    float updatePathInterval = 0.25f;         // seconds between destination updates while chasing
    runtime::Ref<MeleeManager> meleeManager;  // found on this object when not set
    std::string blockState = "Block";
    std::string rollState = "Roll";
    float rollDuration = 0.6f;  // seconds

    static MeleeAIAction Decide(const MeleeAISituation& situation);

    runtime::GameObject* Target() const { return mRunAI->target.Get(); }
    void SetTarget(runtime::GameObject* target) { mRunAI->target = target; }
    MeleeAIAction LastAction() const { return mRunAI->lastAction; }

    void SetBlocking(bool blocking);
    bool IsBlocking() const { return mRunAI->blocking; }
    // Starts a roll; nothing while rolling or dead.
    void Roll();
    bool IsRolling() const { return mRunAI->rolling; }
    // Swinging (the melee manager's attack runs) or rolling.
    bool IsBusy() const;

    void Start() override;
    void UpdateAI() override;
    void OnDisable() override;

protected:
    // The game's hook: show the damage number of a hit the controller took. Called before the damage
    // is applied, with the record as it arrived (before any block reduction), and only when the
    // controller is neither blocking nor rolling. The package shows nothing.
    virtual void ShowDamageNumber(const DamageRecord& damage) { (void)damage; }

    MeleeManager* Melee() const;

private:
    runtime::Routine RollFor(float seconds);
    void FindTarget();
    float DistanceTo(const runtime::GameObject& target) const;

    struct RunAI {
        runtime::Ref<runtime::GameObject> target;
        float attackCooldown = 0.0f;
        bool chasing = false;
        bool blocking = false;
        bool rolling = false;
        uint64_t roll = 0;  // which roll the running routine belongs to
        MeleeAIAction lastAction = MeleeAIAction::Idle;
    };
    RunState<RunAI> mRunAI;
    // The object's own MeleeManager, for when `meleeManager` is not set.
    runtime::CachedComponent<MeleeManager> mMelee;
};

}  // namespace sorvi::controller
