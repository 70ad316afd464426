#pragma once

#include <type_traits>

#include "platform/controller/AIMotor.h"
#include "platform/controller/GenericAnimationAction.h"
#include "platform/controller/HeadTrack.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Animator.h"

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::controller {

// Declares every class of the package in the reflection tables.
void RegisterController(reflect::Registry& registry);

// The three families, each in its own file.
void RegisterPlayerClasses(reflect::Registry& registry);
void RegisterMeleeClasses(reflect::Registry& registry);
void RegisterEnemyClasses(reflect::Registry& registry);

// The designer fields and bindable methods of PlayerMotor, for the package and for a game subclass
// that declares itself under its own name (so its data reads like a PlayerMotor's):
//   DeclarePlayerMotorMembers(registry.Class<MyMotor>()).Field("CustomCondition", &MyMotor::CustomCondition);
template <class T>
reflect::ClassBuilder<T> DeclarePlayerMotorMembers(reflect::ClassBuilder<T> builder) {
    static_assert(std::is_base_of_v<PlayerMotor, T>);
    builder.Field("maxHealth", &PlayerMotor::maxHealth)
        .Field("currentHealth", &PlayerMotor::currentHealth)
        .Field("maxStamina", &PlayerMotor::maxStamina)
        .Field("currentStamina", &PlayerMotor::currentStamina)
        .Field("staminaRecovery", &PlayerMotor::staminaRecovery)
        .Field("moveSpeed", &PlayerMotor::moveSpeed)
        .Field("rotationSpeed", &PlayerMotor::rotationSpeed)
        .Field("hitState", &PlayerMotor::hitState)
        .Field("deathState", &PlayerMotor::deathState)
        .Field("onDead", &PlayerMotor::onDeadBindings)
        .Field("onReceiveDamage", &PlayerMotor::onReceiveDamageBindings)
        .Method("SetMaxHealth", &PlayerMotor::SetMaxHealth)
        .Method("AddHealth", &PlayerMotor::AddHealth)
        .Method("ChangeHealth", &PlayerMotor::ChangeHealth)
        .Method("SetMaxStamina", &PlayerMotor::SetMaxStamina)
        .Method("ChangeStamina", &PlayerMotor::ChangeStamina)
        .Method("ReduceStamina", &PlayerMotor::SpendStamina)
        .Method("SetStaminaRecoveryDelay", &PlayerMotor::SetStaminaRecoveryDelay);
    return builder;
}

// The same for GenericAnimationAction (a game's skill gate subclass).
template <class T>
reflect::ClassBuilder<T> DeclareGenericAnimationActionMembers(reflect::ClassBuilder<T> builder) {
    static_assert(std::is_base_of_v<GenericAnimationAction, T>);
    builder.Field("actionInput", &GenericAnimationAction::actionInput)
        .Field("animationClip", &GenericAnimationAction::animationClip)
        .Field("crossFadeSeconds", &GenericAnimationAction::crossFadeSeconds)
        .Field("controller", &GenericAnimationAction::controller)
        .Field("onPlay", &GenericAnimationAction::onPlayBindings)
        .Method("PlayAnimation", &GenericAnimationAction::PlayAnimation);
    return builder;
}

// The same for AIMotor: the motor's fields and operations, which every enemy controller declares, for
// the package's controllers and for a game class derived from the motor.
template <class T>
reflect::ClassBuilder<T> DeclareAIMotorMembers(reflect::ClassBuilder<T> builder) {
    static_assert(std::is_base_of_v<AIMotor, T>);
    builder.Field("maxHealth", &AIMotor::maxHealth)
        .Field("currentHealth", &AIMotor::currentHealth)
        .Field("hitTrigger", &AIMotor::hitTrigger)
        .Field("hitState", &AIMotor::hitState)
        .Field("speedParameter", &AIMotor::speedParameter)
        .Field("rotationSpeed", &AIMotor::rotationSpeed)
        .Field("ragdollOnDeath", &AIMotor::ragdollOnDeath)
        .Field("animator", &AIMotor::animator)
        .Field("headTrack", &AIMotor::headTrack)
        .Field("detectionPoint", &AIMotor::detectionPoint)
        .Field("detectionPointReference", &AIMotor::detectionPointReference)
        .Field("alignInterval", &AIMotor::alignInterval)
        .Field("disableAgentOnStart", &AIMotor::disableAgentOnStart)
        .Field("onReceiveDamage", &AIMotor::onReceiveDamageBindings)
        .Field("onDead", &AIMotor::onDeadBindings)
        .Method("SetMaxHealth", &AIMotor::SetMaxHealth)
        .Method("ChangeHealth", &AIMotor::ChangeHealth)
        .Method("Stop", &AIMotor::Stop)
        .Method("DisableAIController", &AIMotor::DisableAIController)
        .Method("EnableAIController", &AIMotor::EnableAIController)
        .Method("EnableRagdoll", &AIMotor::EnableRagdoll)
        .Method("ResetRagdoll", &AIMotor::ResetRagdoll)
        .Method("RemoveComponents", &AIMotor::RemoveComponents)
        .Method("CreatePrimaryComponents", &AIMotor::CreatePrimaryComponents)
        .Method("CreateSecondaryComponents", &AIMotor::CreateSecondaryComponents);
    return builder;
}

}  // namespace sorvi::controller
