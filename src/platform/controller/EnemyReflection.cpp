/*
 * Registers the enemy-side components with the reflection registry, binding a string name to each
 * listed field and method. The two melee controllers go through RegisterMelee, which puts the
 * AIMotor members and then the MeleeAIBase members on one builder and hands it back so that each
 * class can append its own. HeadTrack and HealthBar start from a bare class entry instead.
 * RegisterEnemyClasses is the entry point and keeps no state; everything goes into the registry
 * passed in.
 */
#include "platform/controller/AIMotor.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/HeadTrack.h"
#include "platform/controller/HealthBar.h"
#include "platform/controller/MeleeAIBase.h"
#include "platform/controller/MeleeAIController.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/SimpleMeleeAIController.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Animator.h"
#include "platform/render/Image.h"
#include "platform/render/Slider.h"

namespace sorvi::controller {

namespace {

// The chase, attack, block and roll of both melee controllers.
template <class T>
reflect::ClassBuilder<T> RegisterMelee(reflect::Registry& registry) {
    reflect::ClassBuilder<T> builder = DeclareAIMotorMembers(registry.Class<T>());
    // MeleeAIBase gets no entry of its own below, so its members are declared again on each
    // concrete T; a base member left out here is missing from both controllers' entries.
    builder.Field("targetTag", &MeleeAIBase::targetTag)
        .Field("detectionRange", &MeleeAIBase::detectionRange)
        .Field("attackRange", &MeleeAIBase::attackRange)
        .Field("attackInterval", &MeleeAIBase::attackInterval)
        .Field("updatePathInterval", &MeleeAIBase::updatePathInterval)
        .Field("meleeManager", &MeleeAIBase::meleeManager)
        .Field("blockState", &MeleeAIBase::blockState)
        .Field("rollState", &MeleeAIBase::rollState)
        .Field("rollDuration", &MeleeAIBase::rollDuration)
        .Method("SetBlocking", &MeleeAIBase::SetBlocking)
        .Method("Roll", &MeleeAIBase::Roll);
    return builder;
}

}  // namespace

void RegisterEnemyClasses(reflect::Registry& registry) {
    DeclareAIMotorMembers(registry.Class<AIMotor>());
    RegisterMelee<MeleeAIController>(registry)
        .Field("blockDefense", &MeleeAIController::blockDefense)
        .Field("blockHitTrigger", &MeleeAIController::blockHitTrigger)
        .Field("blockHitState", &MeleeAIController::blockHitState)
        .Field("blockChance", &MeleeAIController::blockChance)
        .Field("blockDuration", &MeleeAIController::blockDuration);
    // The registered names are separate strings, so renaming a C++ member does not change the name
    // it is registered under.
    RegisterMelee<SimpleMeleeAIController>(registry)
        .Field("rollChance", &SimpleMeleeAIController::rollChance)
        .Field("Data_EXP", &SimpleMeleeAIController::Data_EXP)
        .Field("Data_Gold", &SimpleMeleeAIController::Data_Gold)
        .Method("MusuhMati", &SimpleMeleeAIController::MusuhMati)
        .Method("Destroyed", &SimpleMeleeAIController::Destroyed);
    registry.Class<HeadTrack>()
        .Field("head", &HeadTrack::head)
        .Field("target", &HeadTrack::target)
        .Field("targetOffset", &HeadTrack::targetOffset)
        .Field("maxAngle", &HeadTrack::maxAngle)
        .Field("turnSpeed", &HeadTrack::turnSpeed);
    registry.Class<HealthBar>()
        .Field("enemy", &HealthBar::enemy)
        .Field("offset", &HealthBar::offset)
        .Field("fillImage", &HealthBar::fillImage)
        .Field("slider", &HealthBar::slider)
        .Field("innerBar", &HealthBar::innerBar);
}

}  // namespace sorvi::controller
