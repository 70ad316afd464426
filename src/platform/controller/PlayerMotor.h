#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controller/Damageable.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::render {
class Animator;
}
namespace sorvi::physics {
class Rigidbody;
}

namespace sorvi::controller {

// The player's motor: health, stamina, movement on the ground plane and taking hits.
//
// Health and stamina: current values are floats, the maximum health an integer. Every change is
// clamped to 0..maximum, except the recovery step below (which follows the recovery rule exactly). A
// value that is not a finite number changes nothing and writes an error line naming the motor.
// Health reaching 0 kills: IsDead() turns true and the death event fires once; a dead motor takes no
// more damage and does not move.
//
// Stamina recovery runs once per physics step (FixedUpdate): while the recovery delay is above 0 and
// SkipsRecoveryDelay() is false, the delay counts down by the fixed step; otherwise a stamina above the
// maximum is cut to it and one below rises by `staminaRecovery` (so it may pass the maximum by less
// than one step's amount until the next step cuts it).
//
// Movement: PlayerInput (on the same object) sets the wanted direction with SetMoveInput; the motor
// moves at `moveSpeed` towards it and turns to face it. With a non-kinematic Rigidbody the motor sets
// the body's horizontal velocity each physics step; otherwise it moves the transform in Update.
class PlayerMotor : public runtime::Component, public Damageable {
public:
    static constexpr std::string_view kClassName = "PlayerMotor";

    // Designer settings.
    int32_t maxHealth = 100;
    float currentHealth = 100.0f;
    float maxStamina = 100.0f;
    float currentStamina = 100.0f;
    float staminaRecovery = 1.2f;  // stamina per physics step once the delay is over
    float moveSpeed = 4.0f;        // world units per second
    float rotationSpeed = 720.0f;  // degrees per second towards the moving direction
    std::string hitState = "Hit";  // animator state played on a hit with a reaction, when it exists
    std::string deathState = "Die";
    reflect::BoundEvent onDeadBindings;           // designer-bound: called once at death
    reflect::BoundEvent onReceiveDamageBindings;  // designer-bound: called for each hit taken

    runtime::Event<> onDead;                              // run-time listeners
    runtime::Event<const DamageRecord&> onReceiveDamage;  // run-time listeners

    // --- health -------------------------------------------------------------------------------------
    // A negative maximum becomes 0; the current value is left alone.
    void SetMaxHealth(int32_t value);
    int32_t MaxHealth() const { return maxHealth; }
    float CurrentHealth() const { return currentHealth; }
    // Adds (or, negative, takes) health, clamped to 0..maximum; reaching 0 kills.
    void AddHealth(float value);
    // Sets health, clamped to 0..maximum; reaching 0 kills.
    void ChangeHealth(float value);
    bool IsDead() const { return mDead; }

    // --- stamina ------------------------------------------------------------------------------------
    void SetMaxStamina(float value);  // a negative maximum becomes 0; the current value is left alone
    float MaxStamina() const { return maxStamina; }
    float CurrentStamina() const { return currentStamina; }
    void ChangeStamina(float value);  // clamped to 0..maximum
    // Takes `value` at once (or value × frame time when accumulative), never below 0.
    void ReduceStamina(float value, bool accumulative = false);
    // ReduceStamina(value) at once, for designer bindings (one argument).
    void SpendStamina(float value) { ReduceStamina(value, false); }
    // Seconds before stamina recovers again.
    void SetStaminaRecoveryDelay(float seconds) { mRecoveryDelay = seconds; }
    float StaminaRecoveryDelay() const { return mRecoveryDelay; }

    // --- actions ------------------------------------------------------------------------------------
    // True while a generic-animation action of this player plays.
    bool IsInCustomAction() const { return mCustomAction; }
    void SetInCustomAction(bool value) { mCustomAction = value; }

    // --- movement -----------------------------------------------------------------------------------
    // The wanted direction on the ground plane (y ignored); longer than 1 is cut to 1.
    void SetMoveInput(runtime::Vector3 direction);
    runtime::Vector3 MoveInput() const { return mMoveInput; }
    // World units per second at which the motor moves now.
    runtime::Vector3 Velocity() const { return mVelocity; }

    // The animator on this object or below, or nullptr.
    render::Animator* GetAnimator() const;

    // Damageable: loses the record's damage value, fires the damage event, plays the hit reaction
    // (values of 1 or more with hitReaction set). Ignored once dead.
    void TakeDamage(const DamageRecord& damage) override;

    // Negative maxima from data are reported on the log and become 0 (as SetMaxHealth would make them).
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    // The game's hook: true lets stamina recover without waiting out the delay.
    virtual bool SkipsRecoveryDelay() const { return false; }

private:
    // False (and an error line) for a value that is not finite.
    bool Finite(const char* operation, float value) const;
    // Health after a change, clamped; kills at 0.
    void ApplyHealth(float value);
    void Kill();
    void PlayIfPresent(const std::string& state);
    // The Rigidbody on this object when the motor drives it (enabled, not kinematic), or nullptr.
    physics::Rigidbody* DrivenBody() const;
    void RecoverStamina();
    void Move(float deltaTime, bool physicsStep);

    float mRecoveryDelay = 0.0f;
    bool mDead = false;
    bool mCustomAction = false;
    runtime::Vector3 mMoveInput;
    runtime::Vector3 mVelocity;
};

}  // namespace sorvi::controller
