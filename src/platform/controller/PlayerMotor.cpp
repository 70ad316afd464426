/*
 * Keeps a player's health and stamina and moves the player from the last input given. SetMoveInput
 * only stores a direction; Move applies it, from FixedUpdate when a physics body drives the object
 * and from Update otherwise. Health lost through TakeDamage or ApplyHealth ends in Kill, which
 * sets mDead; from then on hits are ignored and Move uses no input.
 */
#include "platform/controller/PlayerMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

void PlayerMotor::SetMaxHealth(int32_t value) {
    // Current health is not adjusted here; it meets the new limit at the next health change or
    // hit.
    maxHealth = std::max(value, 0);
}

void PlayerMotor::AddHealth(float value) {
    if (Finite("AddHealth", value)) {
        ApplyHealth(currentHealth + value);
    }
}

void PlayerMotor::ChangeHealth(float value) {
    if (Finite("ChangeHealth", value)) {
        ApplyHealth(value);
    }
}

void PlayerMotor::ApplyHealth(float value) {
    // Reaching 0 by any health change kills, not just a hit. Raising health afterwards does not
    // clear mDead.
    currentHealth = std::clamp(value, 0.0f, static_cast<float>(maxHealth));
    if (currentHealth <= 0.0f) {
        Kill();
    }
}

void PlayerMotor::SetMaxStamina(float value) {
    if (Finite("SetMaxStamina", value)) {
        // Stamina above a lowered maximum is left for RecoverStamina to bring down.
        maxStamina = std::max(value, 0.0f);
    }
}

void PlayerMotor::ChangeStamina(float value) {
    if (Finite("ChangeStamina", value)) {
        currentStamina = std::clamp(value, 0.0f, maxStamina);
    }
}

void PlayerMotor::ReduceStamina(float value, bool accumulative) {
    if (!Finite("ReduceStamina", value)) {
        return;
    }
    // With accumulative the value is a rate per second: 10 at a frame time of 0.02 takes 0.2.
    // Otherwise the whole value goes at once.
    const float amount = accumulative ? value * GetEngine().GetTime().DeltaTime() : value;
    currentStamina = std::max(currentStamina - amount, 0.0f);
}

void PlayerMotor::SetMoveInput(runtime::Vector3 direction) {
    // Height is dropped before the length is checked, so it cannot shrink the ground part. Lengths
    // below 1 are kept, so an input of 0.5 moves at half speed, while (1, 0, 1) is cut to about
    // 0.71 on each axis.
    direction.y = 0.0f;
    if (!std::isfinite(direction.x) || !std::isfinite(direction.z)) {
        direction = runtime::Vector3::Zero();
    }
    if (direction.SqrMagnitude() > 1.0f) {
        direction = direction.Normalized();
    }
    mMoveInput = direction;
}

// Guards the setters because clamping does not remove a value that is not a number; once stored,
// it would spread through every later sum.
bool PlayerMotor::Finite(const char* operation, float value) const {
    if (std::isfinite(value)) {
        return true;
    }
    GetEngine().GetLog().Error(Describe() + ": " + operation + "(" + runtime::FloatText(value) +
                               "): not a number; nothing changed");
    return false;
}

render::Animator* PlayerMotor::GetAnimator() const {
    return GetGameObject().GetComponentInChildren<render::Animator>();
}

void PlayerMotor::TakeDamage(const DamageRecord& damage) {
    if (mDead) {
        return;
    }
    // Health changes before the listeners run, so they see the value after the hit. It is read
    // again below, so a listener that heals the player above 0 prevents the death.
    currentHealth = std::clamp(currentHealth - static_cast<float>(damage.damageValue), 0.0f,
                               static_cast<float>(maxHealth));
    runtime::Engine& engine = GetEngine();
    // Run-time listeners first, then the designer's bindings, as every controller of the package does.
    onReceiveDamage.Invoke(engine.GetLog(), Describe(), "damage", damage);
    onReceiveDamageBindings.Invoke(engine);
    if (mDead) {
        return;  // a listener finished the player off
    }
    if (currentHealth <= 0.0f) {
        Kill();
    } else if (damage.hitReaction && damage.damageValue >= 1) {
        PlayIfPresent(hitState);
    }
}

void PlayerMotor::Kill() {
    if (mDead) {
        return;
    }
    // Set before any listener runs, so a listener that calls Kill or TakeDamage again returns at
    // once and the death events are not repeated.
    mDead = true;
    mMoveInput = runtime::Vector3::Zero();
    mVelocity = runtime::Vector3::Zero();
    if (physics::Rigidbody* body = DrivenBody()) {
        const runtime::Vector3 v = body->GetVelocity();
        // Only the sideways motion stops; the vertical speed is kept so that a body in the air
        // goes on falling.
        body->SetVelocity({0.0f, v.y, 0.0f});
    }
    PlayIfPresent(deathState);
    runtime::Engine& engine = GetEngine();
    onDead.Invoke(engine.GetLog(), Describe(), "death");
    onDeadBindings.Invoke(engine);
}

void PlayerMotor::PlayIfPresent(const std::string& state) {
    render::Animator* animator = GetAnimator();
    if (animator != nullptr && !state.empty() && animator->HasState(state)) {
        animator->Play(state);
    }
}

physics::Rigidbody* PlayerMotor::DrivenBody() const {
    physics::Rigidbody* body = GetComponent<physics::Rigidbody>();
    // Null means the transform is moved directly. The answer is worked out at each call, so
    // disabling the body or making it kinematic switches the way of moving at the next step.
    return body != nullptr && body->IsEnabled() && !body->isKinematic ? body : nullptr;
}

void PlayerMotor::Awake() {
    runtime::Log& log = GetEngine().GetLog();
    if (maxHealth < 0) {
        log.Error(Describe() + ": maxHealth " + std::to_string(maxHealth) + " is negative; using 0");
        SetMaxHealth(maxHealth);
    }
    if (maxStamina < 0.0f) {
        log.Error(Describe() + ": maxStamina " + runtime::FloatText(maxStamina) + " is negative; using 0");
        SetMaxStamina(maxStamina);
    }
}

void PlayerMotor::Update() {
    // FixedUpdate makes the opposite check, so the two do not both move the player for the same
    // state of the body.
    if (DrivenBody() == nullptr) {
        Move(GetEngine().GetTime().DeltaTime(), false);
    }
}

void PlayerMotor::FixedUpdate() {
    RecoverStamina();
    if (DrivenBody() != nullptr) {
        Move(GetEngine().GetTime().FixedDeltaTime(), true);
    }
}

void PlayerMotor::RecoverStamina() {
    // Nothing is regained in a step that counts the delay down. A delay of 0.05 with steps of 0.02
    // uses up three steps before recovery begins.
    if (mRecoveryDelay > 0.0f && !SkipsRecoveryDelay()) {
        mRecoveryDelay -= GetEngine().GetTime().FixedDeltaTime();
        return;
    }
    if (currentStamina > maxStamina) {
        currentStamina = maxStamina;
    } else if (currentStamina < maxStamina) {
        // The amount is per physics step, not per second. It may overshoot, such as 99.5 plus 1
        // with a maximum of 100, and the next recovering step trims it.
        currentStamina += staminaRecovery;
    }
}

void PlayerMotor::Move(float deltaTime, bool physicsStep) {
    const runtime::Vector3 direction = mDead ? runtime::Vector3::Zero() : mMoveInput;
    mVelocity = direction * moveSpeed;
    runtime::Transform& transform = GetTransform();
    runtime::Quaternion rotation = transform.GetRotation();
    // Without a direction there is nothing to look towards, so the player keeps the present
    // facing. Squared lengths are compared to spare a square root.
    const bool turning = direction.SqrMagnitude() > runtime::Vector3::kEpsilon * runtime::Vector3::kEpsilon;
    if (turning) {
        rotation = runtime::Quaternion::RotateTowards(rotation, runtime::Quaternion::LookRotation(direction),
                                                      rotationSpeed * deltaTime);
    }
    if (physicsStep) {
        // The body is used without a null check, so physicsStep may be true only when DrivenBody
        // has just returned one, as FixedUpdate makes sure.
        physics::Rigidbody* body = DrivenBody();
        const runtime::Vector3 v = body->GetVelocity();
        // The vertical speed comes from the body, because mVelocity has no height and would cancel
        // a fall or a jump at each step.
        body->SetVelocity({mVelocity.x, v.y, mVelocity.z});
        if (turning) {
            body->SetRotation(rotation);
        }
        return;
    }
    if (turning) {
        transform.SetRotation(rotation);
    }
    transform.SetPosition(transform.GetPosition() + mVelocity * deltaTime);
}

}  // namespace sorvi::controller
