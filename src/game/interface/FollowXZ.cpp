/*
 * Takes the object's world height once in Start, then in each LateUpdate moves it part of the way
 * to the target and puts that height back.
 */
#include "game/interface/FollowXZ.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void FollowXZ::Start() {
    SaveY = GetTransform().GetPosition().y;
}

void FollowXZ::LateUpdate() {
    const runtime::Transform* target = CharPos.Get();
    if (target == nullptr) {
        if (!mReportedNoTarget) {
            mReportedNoTarget = true;
            GetEngine().GetLog().Error(Describe() + ": no CharPos to follow; the object stays");
        }
        return;
    }
    const float step = FollowSpeed * GetEngine().GetTime().DeltaTime();
    // The clamp stops a long frame from overshooting: speed 5 closes half the gap in 0.1 s and all
    // of it in 0.3 s. A NaN would pass through std::clamp into the position, so it counts as 0.
    const float f = std::isnan(step) ? 0.0f : std::clamp(step, 0.0f, 1.0f);
    runtime::Transform& self = GetTransform();
    runtime::Vector3 position = self.GetPosition();
    position = position + (target->GetPosition() - position) * f;
    position.y = SaveY;
    self.SetPosition(position);
}

}  // namespace sorvi::game
