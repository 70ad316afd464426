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

void RegisterEnemyClasses(reflect::Registry& registry) {
    DeclareAIMotorMembers(registry.Class<AIMotor>());
    DeclareMeleeAIControllerMembers(registry.Class<MeleeAIController>());
    DeclareSimpleMeleeAIControllerMembers(registry.Class<SimpleMeleeAIController>());
    registry.Class<HeadTrack>()
        .Field("head", &HeadTrack::head)
        .Field("target", &HeadTrack::target)
        .Field("targetOffset", &HeadTrack::targetOffset)
        .Field("maxAngle", &HeadTrack::maxAngle)
        .Field("turnSpeed", &HeadTrack::turnSpeed);
    DeclareHealthBarMembers(registry.Class<HealthBar>());
}

}  // namespace sorvi::controller
