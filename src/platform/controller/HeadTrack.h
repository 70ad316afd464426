#pragma once

#include <string_view>

#include "platform/controller/RunState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::controller {

// Turns a character's head bone towards a target after the animation has posed it (LateUpdate).
// The head turns at most `turnSpeed` degrees per second; when the target lies more than `maxAngle`
// degrees away from the direction the character faces (its own object's forward), or there is no
// target, the head turns back to its rest pose. Disabling the component puts the head back in its
// rest pose at once (the enemy controllers switch it off while the body is a ragdoll).
class HeadTrack : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "HeadTrack";

    runtime::Ref<runtime::GameObject> head;           // the bone to turn; none: nothing turns
    runtime::Ref<runtime::GameObject> target;         // what to look at
    runtime::Vector3 targetOffset{0.0f, 1.6f, 0.0f};  // added to the target's position (eye height)
    float maxAngle = 70.0f;                           // degrees from the character's forward
    float turnSpeed = 360.0f;                         // degrees per second

    // True when the head is turned towards the target this frame.
    bool IsTracking() const { return mRun->tracking; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Run {
        runtime::Ref<runtime::Transform> restOf;  // the bone whose rest pose is held below
        runtime::Quaternion restLocal;
        bool tracking = false;
    };
    void CaptureRest();

    RunState<Run> mRun;
};

}  // namespace sorvi::controller
