#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controller/Damageable.h"
#include "platform/controller/ReceivedDamage.h"
#include "platform/controller/RunState.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/CachedComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::render {
class Animator;
class NavMeshAgent;
}  // namespace sorvi::render

namespace sorvi::physics {
class Collider;
class Rigidbody;
}  // namespace sorvi::physics

namespace sorvi::controller {

class HeadTrack;

// The common base of the enemy controllers: health, taking hits, death, the ragdoll and the link to
// the animator. A game class derives from it (or from one of the controllers) and overrides the
// virtual steps it needs; every step is a public member so a derived class can call the base version.
//
// Health is an integer from 0 to `maxHealth`. TakeDamage, in this order: ignored once dead; the
// record's damage value is subtracted (clamped to 0..maximum, so a negative value heals up to the
// maximum); for a value of 1 or more the hit reaction plays (when the record asks for one), a record
// with `activeRagdoll` turns the ragdoll on for its `senselessTime`, and the damage-received event
// fires (run-time listeners, then designer bindings); when health reaches 0 the motor dies: it stops,
// turns the ragdoll on when `ragdollOnDeath` is set, and the death event fires, once per death.
// Health set above 0 again (ChangeHealth) brings a dead motor back: it can die, and fire, again.
//
// Each frame (Update) the motor runs UpdateAI(), unless the AI was switched off with
// DisableAIController(), and then the root-motion step AnimatorMove().
class AIMotor : public runtime::Component, public Damageable {
public:
    static constexpr std::string_view kClassName = "AIMotor";

    // --- designer settings ----------------------------------------------------------------------------
    int32_t maxHealth = 100;
    int32_t currentHealth = 100;  // put in 0..maxHealth when the motor starts
    // The hit reaction: the trigger parameter set when the animator has one of this name, otherwise
    // the state played when the animator has it; with neither, no reaction.
    std::string hitTrigger = "Hit";
    std::string hitState = "Hit";
    // The float parameter the root-motion step writes with the speed (world units per second), when
    // the animator has it.
    std::string speedParameter = "Speed";
    float rotationSpeed = 540.0f;  // degrees per second, turning towards the way the agent walks
    bool ragdollOnDeath = false;
    runtime::Ref<render::Animator> animator;  // found on this object or below when not set
    runtime::Ref<HeadTrack> headTrack;        // may be none; found on this object or below when not set
    // The detection point (the enemy's eyes) and the bone it follows; AlignDetectionPoint keeps the
    // one at the other every `alignInterval` seconds.
    runtime::Ref<runtime::GameObject> detectionPoint;
    runtime::Ref<runtime::GameObject> detectionPointReference;
    float alignInterval = 0.1f;
    // Disable the navigation agent when the AI controller is disabled (read by the full controller's
    // DisableAIController, and by a game class that selects it).
    bool disableAgentOnStart = false;
    reflect::BoundEvent onReceiveDamageBindings;  // designer-bound: each hit of 1 or more
    reflect::BoundEvent onDeadBindings;           // designer-bound: once per death

    // --- run-time listeners ---------------------------------------------------------------------------
    runtime::Event<const DamageRecord&> onReceiveDamage;
    runtime::Event<> onDead;

    // --- working fields a game class reads and writes ---------------------------------------------------
    // Seconds until the chase sets its path again; every recorded hit puts it back to 0.
    float updatePathTime = 0.0f;

    // --- health ---------------------------------------------------------------------------------------
    // A negative maximum becomes 0; the current health is left alone.
    void SetMaxHealth(int32_t value);
    int32_t MaxHealth() const { return maxHealth; }
    int32_t CurrentHealth() const { return currentHealth; }
    // Sets the current health, clamped to 0..maximum; reaching 0 kills, above 0 revives.
    void ChangeHealth(int32_t value);
    bool IsDead() const { return mRun->dead; }
    // Current over maximum, 0..1 (0 for a maximum of 0).
    float HealthFraction() const;

    // --- the virtual steps -----------------------------------------------------------------------------
    // The start step: links the animator, the head-track and the navigation agent and puts health in
    // range.
    void Start() override;
    void TakeDamage(const DamageRecord& damage) override;
    // The motor's per-frame thinking: brings a ragdoll back once its senseless time is over.
    virtual void UpdateAI();
    // Leaves the body as scenery: destroys the navigation agent, the head-track, the AI components and
    // the rigid body and colliders of this object (a ragdoll's limbs keep theirs).
    virtual void RemoveComponents();
    // The root-motion step, each frame after UpdateAI: turns the object towards the way its agent
    // walks and writes the speed parameter.
    virtual void AnimatorMove();
    // Stops moving at once: the agent drops its path, the body's horizontal velocity is cleared and
    // the speed parameter goes to 0.
    virtual void Stop();
    // Switches the AI off (UpdateAI stops running; hits are still taken) after stopping it.
    virtual void DisableAIController();
    void EnableAIController() { mRun->aiDisabled = false; }
    bool IsAIControllerEnabled() const { return !mRun->aiDisabled; }
    // The ragdoll: on, the animator, the agent and this object's own solid colliders are switched off,
    // this object's body becomes kinematic and the limbs' bodies (rigid bodies below this object)
    // become dynamic; reset, all of that is put back as it was. Each does nothing when already so.
    virtual void ResetRagdoll();
    virtual void EnableRagdoll();
    bool IsRagdollActive() const { return mRun->ragdoll; }
    // Set-up: adds, each only where missing, a rigid body (mass 50, rotation frozen), a capsule
    // collider fitted to the object (see docs/controller.md) and a navigation agent.
    virtual void CreatePrimaryComponents();
    // Set-up of what a controller needs beyond those; the motor needs nothing.
    virtual void CreateSecondaryComponents() {}
    // The timed routine that keeps the detection point at its reference bone (facing the way the
    // object faces), every `alignInterval` seconds (each frame for 0 or less). Runs until stopped.
    virtual runtime::Routine AlignDetectionPoint();

    // The parts a controller drives, by class name (empty until a controller gathers them).
    std::map<std::string, runtime::Ref<runtime::Component>>& AiComponents() { return mRun->aiComponents; }
    // The damage memory of the last hits (see ReceivedDamage).
    ReceivedDamage& GetReceivedDamage() { return mRun->receivedDamage; }
    const ReceivedDamage& GetReceivedDamage() const { return mRun->receivedDamage; }
    void SetReceivedDamage(const ReceivedDamage& value) { mRun->receivedDamage = value; }

    // True when bit `layer` (0..31) is set in `mask`; false for any other layer.
    static bool IsInLayerMask(int layer, uint32_t mask);

    render::Animator* GetAnimator() const { return animator.Get(); }
    render::NavMeshAgent* GetAgent() const;

    void Awake() override;
    void Update() override;

protected:
    // The full controller's bookkeeping after a hit: a value of 1 or more goes into the damage memory
    // for ReceivedDamage::kValidSeconds and sets updatePathTime to 0.
    void NoteReceivedDamage(const DamageRecord& damage);
    // Writes an error line naming this component, once per distinct problem text.
    void ReportOnce(const std::string& problem);
    // The animator when it has a parameter of this name and type.
    bool AnimatorHasTrigger(std::string_view name) const;
    // Turns the object towards `direction` over the ground plane, at most rotationSpeed × time.
    void TurnTowards(runtime::Vector3 direction, float deltaTime);

private:
    void Die();
    void LinkParts();

    struct Run {
        bool dead = false;
        bool aiDisabled = false;
        bool ragdoll = false;
        float ragdollRecovery = -1.0f;  // seconds left; below 0 the ragdoll stays
        ReceivedDamage receivedDamage;
        std::map<std::string, runtime::Ref<runtime::Component>> aiComponents;
        // What EnableRagdoll changed, for ResetRagdoll.
        bool animatorWasEnabled = false;
        bool agentWasEnabled = false;
        bool bodyWasKinematic = false;
        std::vector<runtime::Ref<physics::Collider>> collidersOff;
        std::vector<runtime::Ref<physics::Rigidbody>> limbsOn;
        runtime::ReportedProblems reported;
    };
    RunState<Run> mRun;
    // The object's first agent, looked up again only when its components change.
    runtime::CachedComponent<render::NavMeshAgent> mAgent;
};

}  // namespace sorvi::controller
