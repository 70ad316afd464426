#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::render {
class Animator;
}

namespace sorvi::game {

// Shakes the camera on request: the shake is the animation that the trigger "CameraShakeTrigger"
// starts on CamerShakeAnimator.
class CameraShake : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "CameraShake";

    runtime::Ref<render::Animator> CamerShakeAnimator;  // designer

    // Sets the trigger; without an animator, one error line.
    void ShakeCamera();
};

}  // namespace sorvi::game
