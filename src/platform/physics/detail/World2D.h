#pragma once
// The 2D world's records. Box2D's classes are only named here; the code that uses them lives in the
// package's .cpp files.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/detail/ShapeDesc.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

class b2World;
class b2Body;
class b2Fixture;

namespace sorvi::physics {
class Collider2D;
class Rigidbody2D;
}  // namespace sorvi::physics

namespace sorvi::physics::detail {

struct Object2DEntry;

struct Collider2DEntry {
    Collider2D* collider = nullptr;
    runtime::Ref<Collider2D> ref;
    uint64_t id = 0;  // join order
    Object2DEntry* owner = nullptr;
    ShapeDesc applied;
    runtime::Vector3 appliedScale;
    b2Fixture* fixture = nullptr;  // owned by the body
};

struct Object2DEntry {
    runtime::GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    runtime::Ref<Rigidbody2D> rigidbodyRef;
    b2Body* body = nullptr;  // owned by the b2World
    std::vector<std::unique_ptr<Collider2DEntry>> colliders;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    runtime::ReportedProblems reported;  // the bad mass last logged (by its bits: NaN too)
    runtime::Vector2 position;           // the pose last written to (or read from) the transform
    float angle = 0.0f;                  // radians
};

struct Pair2D {
    uint64_t a = 0;
    uint64_t b = 0;
    runtime::Ref<Collider2D> colliderA;
    runtime::Ref<Collider2D> colliderB;
    bool operator<(const Pair2D& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameKey(const Pair2D& o) const { return a == o.a && b == o.b; }
};

class World2D {
public:
    explicit World2D(runtime::Engine& engine);
    ~World2D();
    World2D(const World2D&) = delete;
    World2D& operator=(const World2D&) = delete;

    void JoinCollider(Collider2D& c);
    void LeaveCollider(Collider2D& c);
    void JoinBody(Rigidbody2D& rb);
    void LeaveBody(Rigidbody2D& rb);
    void SyncBody(Object2DEntry& entry);
    void Step(float seconds);
    runtime::Vector2 GetGravity() const;
    void SetGravity(runtime::Vector2 g);
    size_t BodyCount() const;
    size_t PairCount() const { return mPrevious.size(); }

    runtime::Engine& engine;

private:
    Object2DEntry& EntryFor(runtime::GameObject& object);
    void DropIfEmpty(Object2DEntry& entry);
    void Rebuild(Object2DEntry& entry);
    void Unbuild(Object2DEntry& entry);
    void ApplyMass(Object2DEntry& entry);
    void WakeAround(b2Body& body);
    void GatherAndDeliver();
    void Deliver(int kind, Collider2D& receiver, Collider2D& other);
    void DeliverLeave(Collider2DEntry& leaving);

    runtime::Log& mLog;
    std::unique_ptr<b2World> mWorld;
    std::vector<std::unique_ptr<Object2DEntry>> mObjects;  // join order
    std::unordered_map<const runtime::GameObject*, Object2DEntry*> mByObject;
    uint64_t mNextId = 1;
    std::vector<Pair2D> mPrevious;  // sorted
    // Exits caused by a hook during delivery wait until the event being delivered is finished.
    struct LeaveExit {
        Pair2D pair;
        uint64_t leavingId;
        runtime::Ref<Collider2D> leaving;
    };
    std::vector<LeaveExit> mLeaveExits;
    int mDelivering = 0;
    bool mStepping = false;
    void DeliverLeaveExit(const LeaveExit& exit);
};

}  // namespace sorvi::physics::detail
