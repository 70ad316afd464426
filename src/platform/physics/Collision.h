#pragma once
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::physics {

class Rigidbody;

// One point where two colliders touch, as seen by the receiving collider.
struct ContactPoint {
    runtime::Vector3 point;   // world position, midway between the two surfaces
    runtime::Vector3 normal;  // unit, pointing from the other collider towards this one
    float separation = 0.0f;  // metres; negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision hook learns about the other side. The pointers are valid during the hook only;
// keep a Ref to anything needed later.
struct Collision {
    Collider* collider = nullptr;               // the other collider
    runtime::GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;             // the other side's body, or nullptr for a static collider
    // This side's velocity minus the other side's, in m/s, at the start of the step that reported it.
    runtime::Vector3 relativeVelocity;
    // Empty for an exit.
    std::vector<ContactPoint> contacts;
};

}  // namespace sorvi::physics
