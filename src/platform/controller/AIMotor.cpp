/*
 * Runs the body of a computer-controlled character: its health and death, its turning and speed
 * animation, and its switch to a ragdoll and back. Damage lowers the health, may start a timed
 * ragdoll and leads to Die when nothing is left. Update counts the ragdoll time down and then
 * feeds the navigation agent's velocity to the heading and the animator. The methods share the
 * state in mRun, where EnableRagdoll records what it switched off so that ResetRagdoll can put
 * back exactly that. The set-up methods add or remove the physics and navigation parts this relies
 * on.
 */
#include "platform/controller/AIMotor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/controller/HeadTrack.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {

namespace {

// Takes a 64-bit value so that callers can subtract without overflow. A negative maximum counts as
// 0, which also keeps the lower bound of the clamp from exceeding the upper one, as std::clamp
// requires.
int32_t ClampHealth(int64_t value, int32_t maximum) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max<int32_t>(maximum, 0)));
}

// Every descendant of `root` (not `root` itself), depth first.
void CollectBelow(runtime::Transform& root, std::vector<runtime::Transform*>& out) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        runtime::Transform& child = root.GetChild(i);
        out.push_back(&child);
        CollectBelow(child, out);
    }
}

}  // namespace

// --- health --------------------------------------------------------------------------------------------

void AIMotor::SetMaxHealth(int32_t value) {
    maxHealth = std::max<int32_t>(value, 0);
}

// Sets the health to a value rather than adding to it. Any result above 0 clears the dead flag,
// and reaching 0 calls Die only if the character was not dead already, so the death events are not
// repeated.
void AIMotor::ChangeHealth(int32_t value) {
    currentHealth = ClampHealth(value, maxHealth);
    if (currentHealth > 0) {
        mRun->dead = false;
    } else if (!mRun->dead) {
        Die();
    }
}

float AIMotor::HealthFraction() const {
    if (maxHealth <= 0) {
        return 0.0f;
    }
    // Current health can be above the maximum after SetMaxHealth lowers it: 100 of 50 gives 1, not
    // 2.
    return std::clamp(static_cast<float>(currentHealth) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

void AIMotor::TakeDamage(const DamageRecord& damage) {
    if (mRun->dead) {
        return;
    }
    // Health 30 and damage 50 give -20, stored as 0. A negative damageValue heals, up to
    // maxHealth, but skips the reactions and events below, which need at least 1 point.
    currentHealth = ClampHealth(static_cast<int64_t>(currentHealth) - damage.damageValue, maxHealth);
    if (damage.damageValue >= 1) {
        if (damage.hitReaction) {
            if (render::Animator* a = GetAnimator()) {
                // The trigger is preferred; playing the state directly is the fallback for an
                // animator that has no such trigger.
                if (AnimatorHasTrigger(hitTrigger)) {
                    a->SetTrigger(hitTrigger);
                } else if (!hitState.empty() && a->HasState(hitState)) {
                    a->Play(hitState);
                }
            }
        }
        if (damage.activeRagdoll) {
            EnableRagdoll();
            // Must follow EnableRagdoll, which sets the timer to -1 when it starts a ragdoll. If
            // the character is already down, that call does nothing and this line restarts the
            // time. A negative or non-finite time becomes 0, so the character recovers at the next
            // UpdateAI.
            mRun->ragdollRecovery =
                std::isfinite(damage.senselessTime) ? std::max(damage.senselessTime, 0.0f) : 0.0f;
        }
        onReceiveDamage.Invoke(GetEngine().GetLog(), Describe(), "damage-received", damage);
        onReceiveDamageBindings.Invoke(GetEngine());
    }
    // Tested after the listeners have run, since one of them may have healed the character or
    // already caused its death.
    if (currentHealth <= 0 && !mRun->dead) {
        Die();
    }
}

void AIMotor::Die() {
    // Set before anything else so that a death listener that deals damage again returns early from
    // TakeDamage instead of entering Die a second time.
    mRun->dead = true;
    Stop();
    if (ragdollOnDeath) {
        EnableRagdoll();
    }
    mRun->ragdollRecovery = -1.0f;  // the dead stay down
    onDead.Invoke(GetEngine().GetLog(), Describe(), "death");
    onDeadBindings.Invoke(GetEngine());
}

void AIMotor::NoteReceivedDamage(const DamageRecord& damage) {
    // Hits of 0 and healing hits are not recorded and leave updatePathTime alone.
    if (damage.damageValue >= 1) {
        mRun->receivedDamage.Record(damage, ReceivedDamage::kValidSeconds);
        updatePathTime = 0.0f;
    }
}

// --- lifecycle -----------------------------------------------------------------------------------------

void AIMotor::LinkParts() {
    // A reference that is already set is kept; the search only fills an empty one.
    if (!animator) {
        animator = GetGameObject().GetComponentInChildren<render::Animator>(true);
    }
    if (!headTrack) {
        headTrack = GetGameObject().GetComponentInChildren<HeadTrack>(true);
    }
}

void AIMotor::Awake() {
    LinkParts();
}

void AIMotor::Start() {
    // Repeats the search of Awake for parts that were added in between.
    LinkParts();
    // The maximum is corrected first because the next line clamps against it.
    maxHealth = std::max<int32_t>(maxHealth, 0);
    currentHealth = ClampHealth(currentHealth, maxHealth);
}

void AIMotor::Update() {
    // Disabling the AI also halts the ragdoll countdown in UpdateAI, while the speed animation
    // goes on.
    if (!mRun->aiDisabled) {
        UpdateAI();
    }
    AnimatorMove();
}

void AIMotor::UpdateAI() {
    // A negative timer means that no recovery is planned, so a ragdoll started by EnableRagdoll
    // alone lasts until ResetRagdoll is called. With senselessTime 0.5 and frames of 0.02 seconds
    // the character gets up after about 25 frames.
    if (mRun->ragdoll && mRun->ragdollRecovery >= 0.0f && !mRun->dead) {
        mRun->ragdollRecovery -= GetEngine().GetTime().DeltaTime();
        if (mRun->ragdollRecovery <= 0.0f) {
            mRun->ragdollRecovery = -1.0f;
            ResetRagdoll();
        }
    }
}

// --- movement ------------------------------------------------------------------------------------------

render::NavMeshAgent* AIMotor::GetAgent() const {
    return mAgent.Get(GetGameObject());
}

void AIMotor::TurnTowards(runtime::Vector3 direction, float deltaTime) {
    // Dropping the vertical part keeps the character upright on slopes. What remains may be almost
    // nothing, below a length of 0.0001, and then gives no usable heading, so the present one is
    // kept.
    direction.y = 0.0f;
    if (direction.SqrMagnitude() < 1e-8f) {
        return;
    }
    // rotationSpeed is a rate per second: 120 over a frame of 0.02 seconds allows a step of 2.4. A
    // zero, negative or non-finite speed allows no turn.
    const float step =
        std::isfinite(rotationSpeed) && rotationSpeed > 0.0f ? rotationSpeed * deltaTime : 0.0f;
    runtime::Transform& t = GetTransform();
    t.SetRotation(runtime::Quaternion::RotateTowards(t.GetRotation(),
                                                     runtime::Quaternion::LookRotation(direction), step));
}

void AIMotor::AnimatorMove() {
    // Stays 0 without an active agent, so the animator is told the character stands still instead
    // of keeping its last speed.
    float speed = 0.0f;
    if (render::NavMeshAgent* agent = GetAgent(); agent != nullptr && agent->IsActiveAndEnabled()) {
        const runtime::Vector3 velocity = agent->Velocity();
        speed = velocity.Magnitude();
        if (!mRun->ragdoll) {
            TurnTowards(velocity, GetEngine().GetTime().DeltaTime());
        }
    }
    render::Animator* a = GetAnimator();
    if (a != nullptr && a->HasParameter(speedParameter, render::AnimatorParameterType::Float)) {
        a->SetFloat(speedParameter, speed);
    }
}

void AIMotor::Stop() {
    if (render::NavMeshAgent* agent = GetAgent(); agent != nullptr && agent->IsActiveAndEnabled()) {
        agent->ResetPath();
    }
    if (physics::Rigidbody* body = GetGameObject().GetComponent<physics::Rigidbody>();
        body != nullptr && body->IsActiveAndEnabled() && !body->isKinematic) {
        const runtime::Vector3 v = body->GetVelocity();
        // Only the horizontal motion is cancelled; keeping the vertical speed lets a falling
        // character go on falling.
        body->SetVelocity({0.0f, v.y, 0.0f});
    }
    render::Animator* a = GetAnimator();
    if (a != nullptr && a->HasParameter(speedParameter, render::AnimatorParameterType::Float)) {
        a->SetFloat(speedParameter, 0.0f);
    }
}

void AIMotor::DisableAIController() {
    Stop();
    mRun->aiDisabled = true;
}

// --- ragdoll -------------------------------------------------------------------------------------------

void AIMotor::EnableRagdoll() {
    // A second pass would record the parts as already switched off, and ResetRagdoll would then
    // leave them off.
    if (mRun->ragdoll) {
        return;
    }
    Run& run = *mRun;
    run.ragdoll = true;
    run.ragdollRecovery = -1.0f;
    run.collidersOff.clear();
    run.limbsOn.clear();
    render::Animator* a = GetAnimator();
    // The animator's earlier state is noted before it is disabled, as is done for the agent and
    // the root body below; reversing the order would lose it.
    run.animatorWasEnabled = a != nullptr && a->IsEnabled();
    if (a != nullptr) {
        a->SetEnabled(false);
    }
    render::NavMeshAgent* agent = GetAgent();
    run.agentWasEnabled = agent != nullptr && agent->IsEnabled();
    if (agent != nullptr) {
        agent->SetEnabled(false);
    }
    runtime::GameObject& self = GetGameObject();
    physics::Rigidbody* body = self.GetComponent<physics::Rigidbody>();
    run.bodyWasKinematic = body != nullptr && body->isKinematic;
    if (body != nullptr) {
        body->isKinematic = true;
    }
    for (physics::Collider* c : self.GetComponents<physics::Collider>()) {
        // Triggers keep working during the ragdoll. Colliders that were already off are not
        // recorded, so the reset does not switch them on.
        if (!c->isTrigger && c->IsEnabled()) {
            c->SetEnabled(false);
            run.collidersOff.emplace_back(c);
        }
    }
    std::vector<runtime::Transform*> below;
    CollectBelow(GetTransform(), below);
    for (runtime::Transform* t : below) {
        // Only limbs that were kinematic are released and remembered, so a descendant body that
        // was already simulated is not frozen by the reset.
        if (physics::Rigidbody* limb = t->GetGameObject().GetComponent<physics::Rigidbody>();
            limb != nullptr && limb->isKinematic) {
            limb->isKinematic = false;
            run.limbsOn.emplace_back(limb);
        }
    }
}

void AIMotor::ResetRagdoll() {
    if (!mRun->ragdoll) {
        return;
    }
    Run& run = *mRun;
    run.ragdoll = false;
    run.ragdollRecovery = -1.0f;
    // Limbs and colliders may have been destroyed during the ragdoll, so each reference is checked
    // before use. Clearing the velocities keeps the motion of the fall from returning at the next
    // ragdoll.
    for (const auto& limb : run.limbsOn) {
        if (physics::Rigidbody* b = limb.Get()) {
            b->isKinematic = true;
            b->SetVelocity({});
            b->SetAngularVelocity({});
        }
    }
    for (const auto& collider : run.collidersOff) {
        if (physics::Collider* c = collider.Get()) {
            c->SetEnabled(true);
        }
    }
    if (physics::Rigidbody* body = GetGameObject().GetComponent<physics::Rigidbody>()) {
        body->isKinematic = run.bodyWasKinematic;
    }
    // An agent or animator that was off before the ragdoll stays off.
    if (render::NavMeshAgent* agent = GetAgent(); agent != nullptr && run.agentWasEnabled) {
        agent->SetEnabled(true);
    }
    if (render::Animator* a = GetAnimator(); a != nullptr && run.animatorWasEnabled) {
        a->SetEnabled(true);
    }
    run.limbsOn.clear();
    run.collidersOff.clear();
}

// --- set-up --------------------------------------------------------------------------------------------

void AIMotor::CreatePrimaryComponents() {
    // Each part is added only if its kind is absent, so existing ones keep their settings and a
    // repeated call adds nothing.
    runtime::GameObject& self = GetGameObject();
    if (self.GetComponent<physics::Rigidbody>() == nullptr) {
        auto& body = self.AddComponent<physics::Rigidbody>();
        body.mass = 50.0f;
        body.constraints = physics::RigidbodyConstraints::FreezeRotation;
    }
    if (self.GetComponent<physics::Collider>() == nullptr) {
        // Fitted to the rig: from the object's origin up to its highest part, a quarter as wide as
        // tall; an object without parts gets the standard 2 × 0.5 capsule.
        std::vector<runtime::Transform*> below;
        CollectBelow(GetTransform(), below);
        float top = 0.0f;
        for (const runtime::Transform* t : below) {
            // Heights are measured in the object's own space, so its position and rotation do not
            // matter. Parts below the origin cannot lower the result, which starts at 0.
            const float y = GetTransform().InverseTransformPoint(t->GetPosition()).y;
            if (std::isfinite(y)) {
                top = std::max(top, y);
            }
        }
        auto& capsule = self.AddComponent<physics::CapsuleCollider>();
        // A highest part at 1.8 gives height 1.8, radius 0.45 and a centre at 0.9, so the capsule
        // stands on the origin.
        capsule.height = top > 0.0f ? top : 2.0f;
        capsule.radius = capsule.height / 4.0f;
        capsule.direction = 1;
        capsule.center = {0.0f, capsule.height / 2.0f, 0.0f};
    }
    if (self.GetComponent<render::NavMeshAgent>() == nullptr) {
        self.AddComponent<render::NavMeshAgent>();
    }
}

void AIMotor::RemoveComponents() {
    runtime::Engine& engine = GetEngine();
    runtime::GameObject& self = GetGameObject();
    if (render::NavMeshAgent* agent = GetAgent()) {
        engine.Destroy(*agent);
    }
    if (HeadTrack* track = headTrack.Get()) {
        engine.Destroy(*track);
    }
    for (auto& [name, part] : mRun->aiComponents) {
        // The list may contain this motor itself, which has to survive the loop, and entries whose
        // component is already gone.
        if (runtime::Component* c = part.Get(); c != nullptr && c != this) {
            engine.Destroy(*c);
        }
    }
    mRun->aiComponents.clear();
    // Covers the colliders on this object only; those on the limbs stay.
    for (physics::Collider* c : self.GetComponents<physics::Collider>()) {
        engine.Destroy(*c);
    }
    if (physics::Rigidbody* body = self.GetComponent<physics::Rigidbody>()) {
        engine.Destroy(*body);
    }
}

runtime::Routine AIMotor::AlignDetectionPoint() {
    // Runs until the routine is stopped from outside. Both references are read again on each pass,
    // so objects that are assigned late or destroyed are handled. The point takes its position
    // from the reference but its rotation from the character.
    for (;;) {
        runtime::GameObject* point = detectionPoint.Get();
        const runtime::GameObject* reference = detectionPointReference.Get();
        if (point != nullptr && reference != nullptr) {
            point->GetTransform().SetPosition(reference->GetTransform().GetPosition());
            point->GetTransform().SetRotation(GetTransform().GetRotation());
        }
        // An interval that is zero, negative or not finite means once per frame.
        if (alignInterval > 0.0f && std::isfinite(alignInterval)) {
            co_await runtime::Seconds(alignInterval);
        } else {
            co_await runtime::NextFrame();
        }
    }
}

// --- helpers -------------------------------------------------------------------------------------------

bool AIMotor::IsInLayerMask(int layer, uint32_t mask) {
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so such layers
    // count as outside every mask. Layer 3 tests the bit of value 8.
    if (layer < 0 || layer > 31) {
        return false;
    }
    return (mask & (1u << static_cast<uint32_t>(layer))) != 0;
}

bool AIMotor::AnimatorHasTrigger(std::string_view name) const {
    const render::Animator* a = GetAnimator();
    return a != nullptr && a->HasParameter(name, render::AnimatorParameterType::Trigger);
}

void AIMotor::ReportOnce(const std::string& problem) {
    // The problem text is itself the key, so it should not contain changing values such as a
    // position, or each new value would count as a new problem.
    mRun->reported.Report(GetEngine().GetLog(), problem, [&] { return Describe() + ": " + problem; });
}

}  // namespace sorvi::controller
