/*
 * Rotates a head bone in LateUpdate towards a target or back to a stored rest rotation.
 * CaptureRest must run before a bone is first turned, since it saves the local rotation that both
 * the way back and OnDisable rely on.
 */
#include "platform/controller/HeadTrack.h"

#include <cmath>

#include "platform/runtime/Engine.h"

namespace sorvi::controller {

void HeadTrack::CaptureRest() {
    runtime::Transform* bone = head ? &head->GetTransform() : nullptr;
    // Only a change of bone stores a new rest pose; capturing on each call would take the turned
    // head as rest.
    if (bone != nullptr && mRun->restOf.Get() != bone) {
        mRun->restOf = bone;
        mRun->restLocal = bone->GetLocalRotation();
    }
}

void HeadTrack::OnEnable() {
    CaptureRest();
}

void HeadTrack::OnDisable() {
    if (runtime::Transform* bone = mRun->restOf.Get()) {
        bone->SetLocalRotation(mRun->restLocal);
    }
    mRun->tracking = false;
}

void HeadTrack::LateUpdate() {
    CaptureRest();
    runtime::Transform* bone = head ? &head->GetTransform() : nullptr;
    if (bone == nullptr) {
        mRun->tracking = false;
        return;
    }
    const runtime::Transform* parent = bone->GetParent();
    const runtime::Quaternion parentRotation =
        parent != nullptr ? parent->GetRotation() : runtime::Quaternion();
    // Rest is held relative to the parent, so it is brought into world space here and follows the
    // body.
    runtime::Quaternion wanted = parentRotation * mRun->restLocal;
    mRun->tracking = false;
    if (const runtime::GameObject* aim = target.Get()) {
        const runtime::Vector3 toTarget =
            aim->GetTransform().GetPosition() + targetOffset - bone->GetPosition();
        if (toTarget.SqrMagnitude() > 1e-8f &&
            runtime::Vector3::Angle(GetTransform().Forward(), toTarget) <= maxAngle) {
            wanted = runtime::Quaternion::LookRotation(toTarget);
            mRun->tracking = true;
        }
    }
    // At 360 degrees per second and a frame of 0.02 seconds the step is 7.2 degrees; a zero,
    // negative or non-finite speed gives 0.
    const float step =
        std::isfinite(turnSpeed) && turnSpeed > 0.0f ? turnSpeed * GetEngine().GetTime().DeltaTime() : 0.0f;
    bone->SetRotation(runtime::Quaternion::RotateTowards(bone->GetRotation(), wanted, step));
}

}  // namespace sorvi::controller
