#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::render {

// Walks its object to a destination in a straight line over the ground plane (the horizontal plane
// at the object's own height: the agent changes only x and z). Each Update its speed changes by at most
// `acceleration` × frame time: it speeds up towards `speed` and brakes in time to stop at the
// destination; inside the stopping distance it brakes to rest. The update after it has come to rest
// its velocity is exactly zero. An acceleration of 0 keeps the speed as it is. Paths are straight,
// so they are ready at once: PathPending() is always false.
//
// Disabling the agent (or its object) stops it and drops its destination. A disabled agent refuses
// SetDestination with one error line (repeats are not logged until it is enabled again).
class NavMeshAgent final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "NavMeshAgent";

    float speed = 3.5f;             // highest speed, world units per second
    float acceleration = 8.0f;      // world units per second squared, for speeding up and braking
    float stoppingDistance = 0.0f;  // world units: at rest within this distance of the destination
    // Negative settings count as 0.

    // Sets the point to walk to; false (and nothing changes) when the agent is disabled.
    bool SetDestination(runtime::Vector3 destination);
    // The destination set last; the agent's position when there is none.
    runtime::Vector3 GetDestination() const;
    // Drops the destination and stops at once (velocity zero); the agent stays enabled.
    void ResetPath();
    bool PathPending() const { return false; }
    // True from SetDestination until the agent comes to rest within the stopping distance.
    bool HasPath() const { return mHasPath; }
    // Distance over the ground plane from the agent to its destination; infinity without one.
    float RemainingDistance() const;
    // World units per second (y is always 0).
    runtime::Vector3 Velocity() const { return mVelocity; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Stop();

    runtime::Vector3 mDestination;
    bool mHasDestination = false;
    bool mHasPath = false;
    float mSpeed = 0.0f;  // along the ground, towards the destination
    runtime::Vector3 mVelocity;
    runtime::ReportedProblems mReported;  // the refusal while disabled, until enabled again
};

}  // namespace sorvi::render
