/*
 * Sets the missile's velocity from its heading each frame and steers by turning that heading.
 * Detect fills or clears the lock that Update reads; without a lock or a target the missile flies
 * straight on.
 */
#include "game/enemies/Missile.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void Missile::Start() {
    rb = GetComponent<physics::Rigidbody>();
    if (!rb) {
        GetEngine().GetLog().Error(Describe() + ": no Rigidbody on this object; the missile does not fly");
    }
}

void Missile::Update() {
    runtime::Transform& self = GetTransform();
    if (rb) {
        // Uses the heading from before this frame's turn, so a turn shows in the velocity one
        // Update later.
        rb->SetVelocity(self.Forward() * Spd);
    }
    if (!Locked || !Target) {
        return;
    }
    const runtime::Vector3 toTarget = Target->GetTransform().GetPosition() - self.GetPosition();
    if (toTarget.SqrMagnitude() == 0.0f) {
        return;  // on the target itself every heading is as good: keep this one
    }
    const runtime::Quaternion look = runtime::Quaternion::LookRotation(toTarget, self.Up());
    // At 90 degrees per second, a frame of 0.02 seconds turns the missile by at most 1.8 degrees.
    self.SetRotation(runtime::Quaternion::RotateTowards(self.GetRotation(), look,
                                                        Spd_Rotasi * GetEngine().GetTime().DeltaTime()));
}

void Missile::Detect(bool on) {
    if (on) {
        Locked = true;
        Target = SensorArea ? SensorArea->GetNearestWithTag("Player") : nullptr;
        if (!SensorArea) {
            GetEngine().GetLog().Error(Describe() +
                                       ": SensorArea is not set; the missile locks on to nothing");
        }
        return;
    }
    Locked = false;
    Target = nullptr;
    GetEngine().Destroy(GetGameObject());
}

}  // namespace sorvi::game
