#pragma once

#include <type_traits>

#include "platform/controller/GenericAnimationAction.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/reflect/ClassBuilder.h"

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

}  // namespace sorvi::controller
