#include "platform/render/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::render {

using runtime::Vector3;

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// The highest speed from which braking by `perFrame` each frame (moving `speed * dt` after each
// change) still stops within `distance`. Stopping from n * perFrame + r covers
// dt * (n + 1) * (n * perFrame / 2 + r), so n and r follow from the distance. Following this curve
// the speed drops by exactly `perFrame` a frame and the last step lands on the destination.
float BrakingSpeed(float distance, float perFrame, float dt) {
    const float x = distance / (perFrame * dt);
    const float n = std::floor((std::sqrt(1.0f + 8.0f * x) - 1.0f) * 0.5f);
    const float r = std::clamp(distance / (dt * (n + 1.0f)) - n * perFrame * 0.5f, 0.0f, perFrame);
    return n * perFrame + r;
}

}  // namespace

bool NavMeshAgent::SetDestination(Vector3 destination) {
    if (!IsActiveAndEnabled()) {
        mReported.Report(
            GetEngine().GetLog(), "disabled",
            Describe() + ": SetDestination" + runtime::VectorText(destination) +
                ": the agent is disabled; enable it first (further refusals are not logged until "
                "it is enabled)");
        return false;
    }
    mDestination = destination;
    mHasDestination = true;
    mHasPath = true;
    return true;
}

Vector3 NavMeshAgent::GetDestination() const {
    return mHasDestination ? mDestination : GetTransform().GetPosition();
}

float NavMeshAgent::RemainingDistance() const {
    if (!mHasDestination) {
        return std::numeric_limits<float>::infinity();
    }
    return Flat(mDestination - GetTransform().GetPosition()).Magnitude();
}

void NavMeshAgent::OnEnable() {
    mReported.Clear();
}

void NavMeshAgent::OnDisable() {
    ResetPath();
}

void NavMeshAgent::ResetPath() {
    Stop();
    mHasDestination = false;
}

void NavMeshAgent::Stop() {
    mSpeed = 0.0f;
    mVelocity = Vector3::Zero();
    mHasPath = false;
}

void NavMeshAgent::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (!mHasDestination || dt <= 0.0f) {
        return;
    }
    runtime::Transform& transform = GetTransform();
    const Vector3 position = transform.GetPosition();
    const Vector3 toTarget = Flat(mDestination - position);
    const float distance = toTarget.Magnitude();
    const float topSpeed = std::max(0.0f, speed);
    const float accel = std::max(0.0f, acceleration);
    const float stopWithin = std::max(0.0f, stoppingDistance);

    const float change = accel * dt;  // the most the speed may change this frame
    float wanted = 0.0f;              // inside the stopping distance: brake to rest
    if (distance > stopWithin) {
        wanted = change > 0.0f ? std::min(topSpeed, BrakingSpeed(distance, change, dt)) : 0.0f;
        mHasPath = true;
    }
    if (change <= 0.0f) {
        wanted = mSpeed;  // without acceleration the speed cannot change
    }
    mSpeed = mSpeed < wanted ? std::min(wanted, mSpeed + change) : std::max(wanted, mSpeed - change);

    const float step = mSpeed * dt;
    if (mSpeed <= 0.0f || distance <= 0.0f) {
        mSpeed = 0.0f;
        mVelocity = Vector3::Zero();
        if (distance <= stopWithin) {
            mHasPath = false;  // at rest at the destination
        }
        return;
    }
    const Vector3 direction = toTarget / distance;
    if (step >= distance) {
        // The last step lands on the destination; the agent comes to rest in the next update, so
        // the speed never drops by more than the acceleration allows.
        transform.SetPosition({mDestination.x, position.y, mDestination.z});
        mSpeed = distance / dt;
        mVelocity = direction * mSpeed;
        return;
    }
    transform.SetPosition(position + direction * step);
    mVelocity = direction * mSpeed;
}

}  // namespace sorvi::render
