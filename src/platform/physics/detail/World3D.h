#pragma once
// The 3D world's records. Bullet's classes are only named here; the code that uses them lives in the
// package's .cpp files.
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/physics/detail/ShapeDesc.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Vector3.h"

class btCollisionShape;
class btCollisionObject;
class btRigidBody;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace sorvi::physics {
class Collider;
class Rigidbody;
}  // namespace sorvi::physics

namespace sorvi::physics::detail {

struct ObjectEntry;
struct BodyEntry;

// What Bullet's user index says a collision object is.
enum : int { kBodyObject = 1, kColliderObject = 2 };

struct ColliderEntry {
    explicit ColliderEntry(Collider& c, uint64_t serial);
    ~ColliderEntry();
    ColliderEntry(const ColliderEntry&) = delete;
    ColliderEntry& operator=(const ColliderEntry&) = delete;

    Collider* collider;
    runtime::Ref<Collider> ref;
    uint64_t id;  // join order: pairs are keyed and delivered by it
    ObjectEntry* owner = nullptr;
    ShapeDesc applied;  // what the shape was built from
    runtime::Vector3 appliedScale;
    std::unique_ptr<btCollisionShape> shape;
    // Its own collision object when static or a trigger; a body's solid collider has none.
    std::unique_ptr<btCollisionObject> object;
    BodyEntry* body = nullptr;      // the body it is part of (solid child or attached trigger)
    int child = -1;                 // index in the body's compound shape
    runtime::Vector3 offset;        // scaled centre
    runtime::Vector3 lastPosition;  // world pose last given to `object`
    runtime::Quaternion lastRotation;
    bool fresh = true;   // built since the last step: awake for one step
    bool moved = false;  // moved by its transform before this step
    // A static collider's object was last put to sleep (not awake). Only the step sets the activation
    // of a static object (Bullet leaves those of static objects alone), so this is what it holds.
    bool asleep = false;
};

struct BodyEntry {
    explicit BodyEntry(Rigidbody& rb);
    ~BodyEntry();
    BodyEntry(const BodyEntry&) = delete;
    BodyEntry& operator=(const BodyEntry&) = delete;

    Rigidbody* rigidbody;
    runtime::Ref<Rigidbody> ref;
    ObjectEntry* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> ownShape;  // compound or empty shape, when not a collider's own
    std::vector<ColliderEntry*> solids;          // compound children in order
    bool compound = false;
    bool kinematic = false;
    // Settings as last applied.
    float mass = 1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    runtime::ReportedProblems reported;  // the bad mass last logged (by its bits: NaN too)
    runtime::Vector3 writtenPosition;    // the pose last written to (or read from) the transform
    runtime::Quaternion writtenRotation;
    runtime::Vector3 preStepVelocity;
};

struct ObjectEntry {
    runtime::GameObject* object = nullptr;
    runtime::Transform* transform = nullptr;
    // The transform's pose version (Transform::PoseVersion) and its value when the colliders and body
    // last matched the transform: while the two agree, its pose and scale need no look.
    const uint32_t* poseVersion = nullptr;
    uint32_t syncedVersion = 0;
    bool synced = false;
    int layer = 0;
    std::unique_ptr<BodyEntry> body;
    // Without a body of its own: the nearest parent's body. Its colliders never meet that body, and
    // its triggers count as having a body.
    BodyEntry* parentBody = nullptr;
    bool refilter = false;  // rebuild at the next step: the filter's answers changed
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // join order
};

// A pair of colliders touching after a step. `a` has the lower id.
struct PairState {
    uint64_t a = 0;
    uint64_t b = 0;
    bool trigger = false;
    runtime::Ref<Collider> colliderA;
    runtime::Ref<Collider> colliderB;

    bool operator<(const PairState& o) const {
        return a != o.a ? a < o.a : (b != o.b ? b < o.b : trigger < o.trigger);
    }
    bool SameKey(const PairState& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
};

// What the pair filter knows of one collision object, detached from the records: a copy of the world
// (the benchmark's raw Bullet side) filters its pairs by the same rule after the records are gone.
struct PairSide {
    const void* owner = nullptr;
    const void* body = nullptr;  // its own, or its parent's for a collider without one
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    bool empty = false;  // a body with no solid collider
};
PairSide PairSideOf(const btCollisionObject& object);
// Whether two sides may form a contact pair; `ignore`: bit b of ignore[a] when layers a and b ignore
// each other.
bool SidesMeet(const PairSide& a, const PairSide& b, const std::array<uint32_t, 32>& ignore);

// A pair found touching in this step, with what its collision events carry.
struct PairHit {
    PairState pair;
    runtime::Vector3 velocityA;  // pre-step velocities
    runtime::Vector3 velocityB;
    // Its contact points, up to 4, in World3D::mPoints from firstPoint on: normal from b towards a; the
    // colliders are filled on delivery. Kept apart so that the many trigger pairs stay small.
    uint32_t firstPoint = 0;
    int pointCount = 0;
};

class World3D {
public:
    explicit World3D(runtime::Engine& engine);
    ~World3D();
    World3D(const World3D&) = delete;
    World3D& operator=(const World3D&) = delete;

    void JoinCollider(Collider& collider);
    void LeaveCollider(Collider& collider);
    void JoinBody(Rigidbody& rigidbody);
    void LeaveBody(Rigidbody& rigidbody);
    // Applies the body's designer fields when they changed; rebuilds its object when needed.
    void SyncBody(BodyEntry& body);

    void Step(float seconds);
    void SetGravity(runtime::Vector3 g);
    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const { return (mIgnore[a] >> b) & 1u; }
    // The same by the layers' bits (one bit each).
    bool LayerBitsIgnored(uint32_t bitA, uint32_t bitB) const {
        return (mIgnore[static_cast<size_t>(std::countr_zero(bitA))] & bitB) != 0;
    }
    // Whether two collision objects may form a contact pair (the broadphase filter asks this).
    bool ShouldMeet(const btCollisionObject& a, const btCollisionObject& b) const;

    runtime::Engine& engine;
    runtime::Vector3 gravity{0.0f, -9.81f, 0.0f};
    size_t BodyCount() const { return mBodyCount; }
    size_t PairCount() const { return mPrevious.size(); }
    // Bullet's own world, for the benchmark that steps a copy of it.
    btDiscreteDynamicsWorld& Bullet() { return *mWorld; }

private:
    ObjectEntry& EntryFor(runtime::GameObject& object);
    BodyEntry* AncestorBody(const ObjectEntry& entry) const;
    void DropIfEmpty(ObjectEntry& entry);
    void Rebuild(ObjectEntry& entry);
    void Unbuild(ObjectEntry& entry);
    void BuildShape(ColliderEntry& c);
    void BuildBody(ObjectEntry& entry);
    void BuildStandalone(ColliderEntry& c, bool attached);
    void AddToWorld(btCollisionObject& object, bool isBody, int layer);
    void RemoveFromWorld(btCollisionObject& object, bool isBody);
    void ApplySettings(BodyEntry& body);
    // With `scaleToo` false the transform did not move, so its scale is the one applied.
    bool ShapeChanged(const ColliderEntry& c, bool scaleToo) const;
    void SyncIn(float seconds);
    void SyncOut();
    // Contacts (ContactEvents.cpp).
    void GatherPairs();
    void DeliverEvents();
    void DeliverLeave(ColliderEntry& leaving);
    void DeliverTrigger(int kind, Collider& receiver, Collider& other);
    void DeliverCollision(int kind, Collider& receiver, Collider& other, const PairHit* hit,
                          bool receiverIsA);
    runtime::Vector3 VelocityOf(const btCollisionObject& object) const;
    ColliderEntry* Resolve(const btCollisionObject& object, int childIndex) const;

    runtime::Log& mLog;
    std::unique_ptr<btDefaultCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::unique_ptr<btOverlapFilterCallback> mFilter;
    std::array<uint32_t, 32> mIgnore{};  // bit b of mIgnore[a]: layers a and b ignore each other
    bool mFilterDirty = false;
    std::vector<std::unique_ptr<ObjectEntry>> mObjects;  // join order
    std::unordered_map<const runtime::GameObject*, ObjectEntry*> mByObject;
    // Each object's nearest parent body is looked up again only when a parent or a body changed.
    uint64_t mAncestryVersion = 0;  // the engine's hierarchy version the lookups were made at
    uint64_t mLayerVersion = 0;     // the engine's layer version the layers were read at
    bool mBodiesChanged = false;
    // What SyncIn reads of each object's components and bodies, in the order it visits them: fetched
    // a few objects ahead, as those reads miss the cache in large scenes. Gathered again after a rebuild.
    std::vector<const void*> mPolled;
    bool mPolledStale = true;
    void GatherPolled();
    uint64_t mNextId = 1;
    size_t mBodyCount = 0;
    float mFixedStep = 0.02f;
    std::vector<PairState> mPrevious;  // sorted
    std::vector<PairHit> mHits;        // this step, in the dispatcher's order
    // mHits by pair, one per pair: sorting these small keys moves far less than sorting the hits.
    struct HitKey {
        uint64_t a;
        uint64_t b;
        bool trigger;
        uint32_t hit;  // into mHits
    };
    std::vector<HitKey> mOrder;
    std::vector<ContactPoint> mPoints;  // of mHits
    // Pairs taken out of mPrevious by DeliverLeave: while it stays put, every pair of this step's
    // delivery is still current, and the search for it is skipped.
    uint64_t mPairsEnded = 0;
    struct Event {
        int kind;      // 0 enter, 1 stay, 2 exit
        size_t index;  // into mHits (enter, stay) or mExits (exit)
    };
    std::vector<Event> mEvents;
    std::vector<PairState> mExits;
    // Exits caused by a hook during delivery wait until the event being delivered is finished, so
    // that no component hears an exit before the enter it was in the middle of.
    struct LeaveExit {
        PairState pair;
        uint64_t leavingId;
        runtime::Ref<Collider> leaving;
    };
    std::vector<LeaveExit> mLeaveExits;
    int mDelivering = 0;
    bool mStepping = false;
    void DeliverLeaveExit(const LeaveExit& exit);
    void FlushLeaveExits();
    Collision mScratch;
};

}  // namespace sorvi::physics::detail
