/*
 * Keeps a Bullet dynamics world matched to the game's colliders, rigidbodies and transforms. Each
 * object has one entry: with a Rigidbody its solid colliders form the body's shape and its
 * triggers become separate collision objects; without one each collider is a static object.
 * Changes that Bullet cannot take in place go through Rebuild, which removes the object's Bullet
 * parts and makes them again. Step runs SyncIn, one simulation step and SyncOut, then handles
 * contacts. Bullet holds raw pointers to entries and shapes, so these must outlive the Bullet
 * objects that use them.
 */
#include "platform/physics/detail/World3D.h"

// Sections: conversions and the pair filter; records; joining and leaving; building Bullet objects;
// settings; the step.

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"

namespace sorvi::physics::detail {

using runtime::Quaternion;
using runtime::Vector3;

namespace {

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// The rotation is compared component by component with no tolerance, so q and -q count as
// different although they are the same turn. At worst that places an object again where it already
// is.
bool SamePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return p == p2 && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet's damping d scales velocity by (1 - d)^dt per step; this d makes that 1 - drag * dt.
btScalar DampingFor(float drag, float dt) {
    // With drag 1 and a step of 0.02 s, keep is 0.98 and the result is 1 - 0.98^50, about 0.636;
    // Bullet's (1 - 0.636)^0.02 gives 0.98 back. Once drag * dt reaches 1 the velocity is wiped
    // out in a single step, and pow never sees a negative base.
    const float keep = 1.0f - drag * dt;
    if (keep <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - std::pow(keep, 1.0f / dt);
}

// Bullet asks this when two proxies start to overlap and then keeps the pair, so a changed answer
// does not reach pairs already accepted. That is why changes of layer, parent body or kinematic
// state lead to a rebuild, which takes the proxies out and adds them again.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const World3D& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // A crowd on a layer that ignores itself brings most of the broadphase's overlaps; the
        // proxies' groups (their layers' bits) refuse those without reading either object.
        if (world.LayerBitsIgnored(static_cast<uint32_t>(p0->m_collisionFilterGroup),
                                   static_cast<uint32_t>(p1->m_collisionFilterGroup))) {
            return false;
        }
        return world.ShouldMeet(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const World3D& world;
};

constexpr float kMinimumSize = 1e-4f;  // metres: shapes never shrink to nothing
constexpr float kFriction = 0.6f;      // of every surface; Bullet multiplies the two of a contact

}  // namespace

// Reads from either kind of Bullet object what the filter needs to know. The user index tells
// which type the user pointer has, so the two must be set together. A body answers for all its
// solids at once.
PairSide PairSideOf(const btCollisionObject& o) {
    PairSide s;
    if (o.getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodyEntry*>(o.getUserPointer());
        s.owner = b->owner;
        s.body = b;
        s.layer = b->owner->layer;
        s.dynamic = !b->kinematic;
        s.empty = b->solids.empty();
    } else {
        const auto* c = static_cast<const ColliderEntry*>(o.getUserPointer());
        s.owner = c->owner;
        // A trigger on a body's own object names that body; a collider on a child object without a
        // body names the nearest one above it.
        s.body = c->body != nullptr ? c->body : c->owner->parentBody;
        s.layer = c->owner->layer;
        s.trigger = c->applied.trigger;
        s.dynamic = false;  // a body's trigger never pushes
    }
    return s;
}

// Decides whether two sides may form a pair. Between solids at least one must be dynamic, so a
// kinematic body and a static wall never meet. With a trigger involved a body of either sort on
// one side is enough, so a kinematic body does meet a static trigger, while a trigger and a wall
// without bodies do not.
bool SidesMeet(const PairSide& a, const PairSide& b, const std::array<uint32_t, 32>& ignore) {
    if (a.empty || b.empty) {
        return false;
    }
    if (a.owner == b.owner || (a.body != nullptr && a.body == b.body)) {
        return false;  // parts of one object, or of one body with its children, never meet
    }
    // Row a, bit b: for layers 3 and 5 this tests bit 5 of ignore[3]. One lookup is enough because
    // IgnoreLayers writes both rows. Layers must lie in 0 to 31.
    if ((ignore[static_cast<size_t>(a.layer)] >> b.layer) & 1u) {
        return false;
    }
    if (!a.trigger && !b.trigger) {
        return a.dynamic || b.dynamic;
    }
    return a.body != nullptr || b.body != nullptr;  // a trigger meets anything that has a body
}

bool World3D::ShouldMeet(const btCollisionObject& a, const btCollisionObject& b) const {
    return SidesMeet(PairSideOf(a), PairSideOf(b), mIgnore);
}

// ---- records -------------------------------------------------------------------------------------------

ColliderEntry::ColliderEntry(Collider& c, uint64_t serial) : collider(&c), ref(c), id(serial) {
}
ColliderEntry::~ColliderEntry() = default;
BodyEntry::BodyEntry(Rigidbody& rb) : rigidbody(&rb), ref(rb) {
}
BodyEntry::~BodyEntry() = default;

// Bullet's world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so
// they must outlive it.
World3D::World3D(runtime::Engine& e)
    : engine(e),
      mLog(e.GetLog()),
      mConfig(std::make_unique<btDefaultCollisionConfiguration>()),
      mDispatcher(std::make_unique<btCollisionDispatcher>(mConfig.get())),
      mBroadphase(std::make_unique<btDbvtBroadphase>()),
      mSolver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      mWorld(std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(),
                                                       mConfig.get())),
      mFilter(std::make_unique<PairFilter>(*this)) {
    mWorld->setGravity(ToBt(gravity));
    // Installed before any object is added, so no pair enters the cache unfiltered.
    mWorld->getPairCache()->setOverlapFilterCallback(mFilter.get());
    // Bodies that join before the first step need a step length to convert their drag; SyncIn
    // converts again if the real one differs.
    mFixedStep = e.GetTime().FixedDeltaTime();
}

// Bullet objects are taken out while the world still exists, and before the links are cleared, so
// that Unbuild can leave the last velocities in the components. Links are reset only for
// components that are still alive.
World3D::~World3D() {
    for (auto& o : mObjects) {
        Unbuild(*o);
        for (auto& c : o->colliders) {
            if (c->ref) {
                c->collider->mLink.Set(nullptr);
            }
        }
        if (o->body && o->body->ref) {
            o->body->rigidbody->mLink.Set(nullptr);
        }
    }
    mObjects.clear();
}

// Returns the object's entry, making it on first use. The transform and the address of its pose
// version are cached so that SyncIn can check for movement without going through the object. The
// entry's address stays fixed while mObjects grows.
ObjectEntry& World3D::EntryFor(runtime::GameObject& object) {
    if (auto it = mByObject.find(&object); it != mByObject.end()) {
        return *it->second;
    }
    auto entry = std::make_unique<ObjectEntry>();
    entry->object = &object;
    entry->transform = &object.GetTransform();
    entry->poseVersion = &entry->transform->PoseVersion();
    entry->layer = object.GetLayer();
    ObjectEntry& ref = *entry;
    mObjects.push_back(std::move(entry));
    mByObject.emplace(&object, &ref);
    return ref;
}

// Finds the nearest body above an object that has none of its own. The result only tells the pair
// filter whom the colliders belong to: a child's solid is not merged into the parent's shape but
// stays a separate static object that follows its own transform.
BodyEntry* World3D::AncestorBody(const ObjectEntry& entry) const {
    if (entry.body) {
        return nullptr;
    }
    for (const runtime::Transform* t = entry.object->GetTransform().GetParent(); t != nullptr;
         t = t->GetParent()) {
        if (auto it = mByObject.find(&t->GetGameObject()); it != mByObject.end() && it->second->body) {
            return it->second->body.get();
        }
    }
    return nullptr;
}

// Frees an entry left without body and colliders, after which the caller's reference is dead.
// Nothing of it remains in Bullet then, as the callers have already unbuilt it.
void World3D::DropIfEmpty(ObjectEntry& entry) {
    if (entry.body || !entry.colliders.empty()) {
        return;
    }
    mByObject.erase(entry.object);
    std::erase_if(mObjects, [&](const std::unique_ptr<ObjectEntry>& o) { return o.get() == &entry; });
}

// ---- joining and leaving -------------------------------------------------------------------------------

void World3D::JoinCollider(Collider& collider) {
    if (collider.mLink.Get() != nullptr) {
        return;
    }
    ObjectEntry& owner = EntryFor(collider.GetGameObject());
    auto c = std::make_unique<ColliderEntry>(collider, mNextId++);
    // Must be set before Rebuild, as BuildShape and the pair filter reach the transform and layer
    // through it.
    c->owner = &owner;
    collider.mLink.Set(c.get());
    owner.colliders.push_back(std::move(c));
    Rebuild(owner);
}

void World3D::LeaveCollider(Collider& collider) {
    ColliderEntry* c = collider.mLink.Get();
    if (c == nullptr) {
        return;
    }
    ObjectEntry& owner = *c->owner;
    // The body has to come down before the collider's entry goes: the entry owns a shape that the
    // body may be using, directly or as a child of its compound.
    Unbuild(owner);
    collider.mLink.Set(nullptr);
    // Taken out first, so that hooks the exits run see the world without it.
    std::unique_ptr<ColliderEntry> held;
    for (auto& p : owner.colliders) {
        if (p.get() == c) {
            held = std::move(p);
        }
    }
    std::erase(owner.colliders, nullptr);
    Rebuild(owner);
    DeliverLeave(*held);
    DropIfEmpty(owner);
}

void World3D::JoinBody(Rigidbody& rigidbody) {
    if (rigidbody.mLink.Get() != nullptr) {
        return;
    }
    ObjectEntry& owner = EntryFor(rigidbody.GetGameObject());
    if (owner.body) {
        mLog.Error(rigidbody.Describe() +
                   ": the object already has a Rigidbody in the world; this one is ignored");
        return;
    }
    owner.body = std::make_unique<BodyEntry>(rigidbody);
    owner.body->owner = &owner;
    mBodiesChanged = true;  // the objects below may have a parent body now
    rigidbody.mLink.Set(owner.body.get());
    // Colliders that stood alone as static objects are taken down here, and the solid ones come
    // back as parts of the new body.
    Rebuild(owner);
}

void World3D::LeaveBody(Rigidbody& rigidbody) {
    BodyEntry* b = rigidbody.mLink.Get();
    if (b == nullptr) {
        return;
    }
    ObjectEntry& owner = *b->owner;
    // Runs while the link and entry are still whole, so the body's velocities are saved in the
    // component.
    Unbuild(owner);
    rigidbody.mLink.Set(nullptr);
    // Objects below hold a plain pointer to this entry, and the pair filter follows it, so it is
    // cleared before the entry is freed. The refilter mark makes the next SyncIn rebuild them, by
    // which time a body further up may have taken its place.
    for (auto& o : mObjects) {
        if (o->parentBody == b) {
            o->parentBody = nullptr;
            o->refilter = true;
        }
    }
    owner.body.reset();
    mBodiesChanged = true;
    Rebuild(owner);
    DropIfEmpty(owner);
}

// ---- building Bullet objects ---------------------------------------------------------------------------

void World3D::AddToWorld(btCollisionObject& object, bool isBody, int layer) {
    // Filtering is the pair filter's job; it reads the group as the layer's bit. An object's layer
    // changes only with a rebuild, which adds it again.
    constexpr int kAll = -1;
    // Layer 31 lands on the sign bit of the int; PairFilter casts back to uint32_t, so the bit
    // survives.
    const int group = static_cast<int>(1u << layer);
    if (isBody) {
        mWorld->addRigidBody(static_cast<btRigidBody*>(&object), group, kAll);
    } else {
        mWorld->addCollisionObject(&object, group, kAll);
    }
}

void World3D::RemoveFromWorld(btCollisionObject& object, bool isBody) {
    if (isBody) {
        mWorld->removeRigidBody(static_cast<btRigidBody*>(&object));
    } else {
        mWorld->removeCollisionObject(&object);
    }
}

// Takes an object's Bullet parts down but keeps its entries, ready for another build. The order is
// fixed: first the collision objects, then the body with its own shape, and the colliders' shapes
// last, since the others point at them.
void World3D::Unbuild(ObjectEntry& entry) {
    for (auto& c : entry.colliders) {
        if (c->object) {
            RemoveFromWorld(*c->object, false);
            c->object.reset();
        }
    }
    if (entry.body && entry.body->body) {
        BodyEntry& b = *entry.body;
        // A kinematic body saves zero, so one that turns dynamic starts from rest. When the
        // component is gone its raw pointer must not be touched, hence the test of the ref.
        if (b.ref) {  // carried into the next build
            b.rigidbody->mVelocity = b.kinematic ? Vector3() : FromBt(b.body->getLinearVelocity());
            b.rigidbody->mAngularVelocity = b.kinematic ? Vector3() : FromBt(b.body->getAngularVelocity());
        }
        RemoveFromWorld(*b.body, true);
        b.body.reset();
        b.ownShape.reset();
        b.solids.clear();
        --mBodyCount;
    }
    for (auto& c : entry.colliders) {
        c->shape.reset();
        c->body = nullptr;
        c->child = -1;
    }
}

// Makes the Bullet shape from the collider's fields and the object's world scale, and notes both
// so that ShapeChanged can tell later whether they still hold.
void World3D::BuildShape(ColliderEntry& c) {
    const ShapeDesc d = c.collider->DescribeShape();
    const Vector3 scale = c.owner->transform->GetLossyScale();
    const Vector3 s = Abs(scale);
    c.applied = d;
    c.appliedScale = scale;
    // The signed scale mirrors the center, while sizes below use its absolute value. The offset is
    // not yet rotated: placing the collider adds q * offset to the object's position.
    c.offset = Vector3::Scale(d.center, scale);
    switch (d.kind) {
        case ShapeKind::Box: {
            const Vector3 half = Vector3::Scale(Abs(d.size), s) * 0.5f;
            c.shape = std::make_unique<btBoxShape>(btVector3(std::max(half.x, kMinimumSize),
                                                             std::max(half.y, kMinimumSize),
                                                             std::max(half.z, kMinimumSize)));
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere stays round by taking the largest axis scale: radius 0.5 under scale (1, 2,
            // 3) becomes 1.5.
            const float r = std::fabs(d.radius) * std::max({s.x, s.y, s.z});
            c.shape = std::make_unique<btSphereShape>(std::max(r, kMinimumSize));
            break;
        }
        case ShapeKind::Capsule: {
            int axis = d.direction;
            if (axis < 0 || axis > 2) {
                mLog.Error(c.collider->Describe() + ": direction " + std::to_string(axis) +
                           " is not an axis (0 X, 1 Y, 2 Z); Y is used");
                axis = 1;
            }
            const float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            const float across =
                axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            const float r = std::max(std::fabs(d.radius) * across, kMinimumSize);
            // Bullet wants the length between the cap centres, not the full height. Along Y with
            // radius 0.5, height 2 and scale (1, 2, 3), the radius is 0.5 * 3 = 1.5 and the
            // cylinder 4 - 3 = 1. A height below two radii gives 0, which is a sphere.
            const float cylinder = std::max(std::fabs(d.height) * along - 2.0f * r, 0.0f);
            if (axis == 0) {
                c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 1) {
                c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            break;
        }
        // The 2D kinds end here. They still get a tiny shape, because the builders that follow
        // expect every collider to have one.
        default:
            mLog.Error(c.collider->Describe() + ": not a 3D shape");
            c.shape = std::make_unique<btSphereShape>(kMinimumSize);
            break;
    }
}

// Makes a separate static object for a collider that is not part of a body's shape. The attached
// flag marks a trigger on an object with its own body, which is kept from ever sleeping; other
// colliders start awake and may be put to sleep by SyncIn.
void World3D::BuildStandalone(ColliderEntry& c, bool attached) {
    const runtime::Transform& t = *c.owner->transform;
    const Vector3 p = t.GetPosition();
    const Quaternion q = t.GetRotation();
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.applied.trigger) {
        // Bullet still finds the contacts of such an object but does not push anything apart
        // because of them.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    c.object->setCollisionFlags(flags);
    c.object->setFriction(kFriction);
    c.object->setWorldTransform(btTransform(ToBt(q), ToBt(p + q * c.offset)));
    c.object->setUserPointer(&c);
    c.object->setUserIndex(kColliderObject);
    c.object->forceActivationState(attached ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    c.asleep = false;
    c.lastPosition = p;
    c.lastRotation = q;
    // Keeps a static collider awake through the next step, so its first contacts are looked at.
    // SyncIn clears the mark and lets it sleep one step later if it has not moved.
    c.fresh = true;
    AddToWorld(*c.object, false, c.owner->layer);
}

// Builds the rigid body from the solid colliders, whose shapes must exist already. Triggers are
// only given their body pointer here; Rebuild makes their objects afterwards.
void World3D::BuildBody(ObjectEntry& entry) {
    BodyEntry& b = *entry.body;
    Rigidbody& rb = *b.rigidbody;
    for (auto& c : entry.colliders) {
        if (!c->applied.trigger) {
            b.solids.push_back(c.get());
        }
    }
    btCollisionShape* shape = nullptr;
    b.compound = false;
    // A body without solids still needs a shape for Bullet; the empty one collides with nothing,
    // and SidesMeet refuses its pairs as well.
    if (b.solids.empty()) {
        b.ownShape = std::make_unique<btEmptyShape>();
        // A lone solid at the origin serves as the body's shape directly. With an offset it needs
        // a compound around it, as a Bullet shape has no place of its own relative to the body.
        shape = b.ownShape.get();
    } else if (b.solids.size() == 1 && b.solids[0]->offset == Vector3::Zero()) {
        shape = b.solids[0]->shape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            btTransform local(btQuaternion::getIdentity(), ToBt(b.solids[i]->offset));
            compound->addChildShape(local, b.solids[i]->shape.get());
            // Matches the child's index in the compound, so a child number reported by Bullet
            // leads to the collider. It remains -1 when no compound is used.
            b.solids[i]->child = static_cast<int>(i);
        }
        shape = compound.get();
        b.ownShape = std::move(compound);
        b.compound = true;
    }
    for (ColliderEntry* s : b.solids) {
        s->body = &b;
    }
    // Mass 1 is only a placeholder until ApplySettings. There is no motion state, so poses are set
    // and read on the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
    info.m_linearSleepingThreshold = 0.1f;   // m/s: slow rollers and sliders still settle
    info.m_angularSleepingThreshold = 0.1f;  // rad/s
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    b.body = std::make_unique<btRigidBody>(info);
    const runtime::Transform& t = *entry.transform;
    b.writtenPosition = t.GetPosition();
    b.writtenRotation = t.GetRotation();
    const btTransform pose(ToBt(b.writtenRotation), ToBt(b.writtenPosition));
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    b.kinematic = rb.isKinematic;
    b.drag = -1.0f;  // forces the settings to be applied
    b.angularDrag = -1.0f;
    ApplySettings(b);
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(rb.mVelocity));
        b.body->setAngularVelocity(ToBt(rb.mAngularVelocity));
        b.body->setInterpolationLinearVelocity(ToBt(rb.mVelocity));
        ApplySettings(b);  // zeroes frozen axes of the carried velocity
    }
    // Added only when set up, because the broadphase can ask the pair filter about it at once, and
    // that reads the user pointer, the kinematic flag and the solids. Bullet also reads the body's
    // flags on adding to decide whether to give it the world's gravity.
    AddToWorld(*b.body, true, entry.layer);
    ++mBodyCount;
    for (auto& c : entry.colliders) {
        if (c->applied.trigger) {
            c->body = &b;
        }
    }
}

// Makes all of an object's Bullet parts anew. The parent body is found first because the filter
// reads it as soon as objects are added; shapes come before the body that uses them, and triggers
// after it. Solids of a body get no object of their own, which is why other code tests c->object.
void World3D::Rebuild(ObjectEntry& entry) {
    mPolledStale = true;
    Unbuild(entry);
    entry.parentBody = AncestorBody(entry);
    for (auto& c : entry.colliders) {
        BuildShape(*c);
    }
    if (entry.body) {
        BuildBody(entry);
        for (auto& c : entry.colliders) {
            if (c->applied.trigger) {
                BuildStandalone(*c, true);
            }
        }
    } else {
        for (auto& c : entry.colliders) {
            BuildStandalone(*c, false);
        }
    }
}

// The scale is compared only on request, since reading it is needless when the transform's version
// shows that it has not moved.
bool World3D::ShapeChanged(const ColliderEntry& c, bool scaleToo) const {
    return !(c.collider->DescribeShape() == c.applied) ||
           (scaleToo && !(c.owner->transform->GetLossyScale() == c.appliedScale));
}

// ---- settings ------------------------------------------------------------------------------------------

void World3D::SyncBody(BodyEntry& b) {
    const Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic != b.kinematic) {
        // The switch changes the body's flags and the filter's answers, so it takes a rebuild.
        // That build also applies the other settings, hence the return. The BodyEntry survives;
        // only the btRigidBody inside is replaced.
        Rebuild(*b.owner);
        return;
    }
    if (rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
        rb.useGravity != b.useGravity || rb.constraints != b.constraints) {
        ApplySettings(b);
    }
}

// Copies the component's settings to the Bullet body and notes them in the entry, where SyncBody
// compares them. A mass that is zero, negative, infinite or NaN is reported and the last good one
// stays in use.
void World3D::ApplySettings(BodyEntry& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const bool badMass = !(rb.mass > 0.0f) || !std::isfinite(rb.mass);
    if (badMass) {
        // Only the latest bad value is remembered, by its bits (NaN too).
        const std::string key = std::to_string(std::bit_cast<uint32_t>(rb.mass));
        if (!b.reported.Has(key)) {
            b.reported.Clear();
            b.reported.Report(mLog, key,
                              rb.Describe() + ": mass " + runtime::FloatText(rb.mass) +
                                  " must be a number above 0; the body keeps mass " +
                                  runtime::FloatText(b.mass));
        }
    }
    if (!badMass) {
        b.mass = rb.mass;
    }
    const float mass = b.mass;
    if (b.kinematic) {
        // Mass 0 makes Bullet mark the body static, so the static flag is cleared only after this
        // call. A kinematic body also never sleeps, so what it touches keeps being checked.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.solids.empty()) {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m sphere's, for a body without shape
        } else {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
        // setMassProps changes only the local inertia; the world one has to be worked out again
        // for the body's current rotation.
        body.updateInertiaTensor();
    }
    auto clampDrag = [&](float value, const char* name) {
        if (!(value >= 0.0f) || !std::isfinite(value)) {
            mLog.Error(rb.Describe() + ": " + name + " " + runtime::FloatText(value) +
                       " must be 0 or more; 0 is used");
            return 0.0f;
        }
        return value;
    };
    // The raw value is kept, not the clamped one. With a drag of -2, storing 0 would differ from
    // the component in every later SyncBody, and the same error would be logged each step.
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    body.setDamping(DampingFor(clampDrag(rb.drag, "drag"), mFixedStep),
                    DampingFor(clampDrag(rb.angularDrag, "angularDrag"), mFixedStep));
    b.useGravity = rb.useGravity;
    if (rb.useGravity && !b.kinematic) {
        // Without the flag Bullet would give the world's gravity back to a body that opted out,
        // for instance when the body is added to the world.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    b.constraints = rb.constraints;
    using RC = RigidbodyConstraints;
    // A factor of 0 on an axis cancels what the solver, forces and gravity would add there, and 1
    // leaves it alone.
    const btVector3 linear(HasAll(rb.constraints, RC::FreezePositionX) ? 0.0f : 1.0f,
                           HasAll(rb.constraints, RC::FreezePositionY) ? 0.0f : 1.0f,
                           HasAll(rb.constraints, RC::FreezePositionZ) ? 0.0f : 1.0f);
    const btVector3 angular(HasAll(rb.constraints, RC::FreezeRotationX) ? 0.0f : 1.0f,
                            HasAll(rb.constraints, RC::FreezeRotationY) ? 0.0f : 1.0f,
                            HasAll(rb.constraints, RC::FreezeRotationZ) ? 0.0f : 1.0f);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    if (!b.kinematic) {
        // Bullet's velocity setters ignore the factors: a frozen axis must lose its speed here.
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(body.getAngularVelocity() * angular);
        // A sleeping body would not respond to its new settings until something else woke it.
        body.activate(true);
    }
}

void World3D::SetGravity(Vector3 g) {
    // Kept beside Bullet's own copy because ApplySettings hands it to each body that uses gravity.
    gravity = g;
    mWorld->setGravity(ToBt(g));
    for (auto& o : mObjects) {
        if (o->body && o->body->body) {
            o->body->body->activate(true);
        }
    }
}

// Sets or clears the rule in both layers' rows, so lookups may be made in either order; for layers
// 3 and 5 that is bit 5 of row 3 and bit 3 of row 5. Both must lie in 0 to 31. Only a real change
// marks the filter dirty, as this makes the next SyncIn rebuild every object.
void World3D::IgnoreLayers(int a, int b, bool ignore) {
    const uint32_t bitB = 1u << b;
    const uint32_t bitA = 1u << a;
    const bool was = LayersIgnored(a, b);
    mIgnore[a] = ignore ? (mIgnore[a] | bitB) : (mIgnore[a] & ~bitB);
    mIgnore[b] = ignore ? (mIgnore[b] | bitA) : (mIgnore[b] & ~bitA);
    mFilterDirty = mFilterDirty || was != ignore;
}

// ---- the step ------------------------------------------------------------------------------------------

void World3D::GatherPolled() {
    mPolled.clear();
    for (const auto& o : mObjects) {
        for (const auto& c : o->colliders) {
            mPolled.push_back(c->collider);
            mPolled.push_back(&c->collider->isTrigger);
        }
        if (o->body && o->body->body) {
            mPolled.push_back(&o->body->rigidbody->mass);
            mPolled.push_back(o->body->body.get());
            mPolled.push_back(&o->body->body->getLinearVelocity());
        }
    }
    mPolledStale = false;
}

// Brings Bullet up to date with the game before the step: first what affects all objects, then for
// each one its rebuild, settings, pose and sleep state. Pose versions let an object that has not
// moved skip the reading and comparing of its pose.
void World3D::SyncIn(float seconds) {
    if (seconds != mFixedStep) {
        mFixedStep = seconds;  // drag is converted for the step length: convert again
        for (auto& o : mObjects) {
            if (o->body && o->body->body) {
                ApplySettings(*o->body);
            }
        }
    }
    const bool ancestryChanged = mBodiesChanged || engine.HierarchyVersion() != mAncestryVersion;
    mBodiesChanged = false;
    mAncestryVersion = engine.HierarchyVersion();
    const bool layersChanged = engine.LayerVersion() != mLayerVersion;
    mLayerVersion = engine.LayerVersion();
    // Poses written straight into the store reach the versions of the transforms under them.
    runtime::Transform::ApplyPendingWrites(engine.GetPoseStore());
    if (mPolledStale) {
        GatherPolled();
    }
    constexpr size_t kAhead = 32;  // entries of mPolled, some eight objects
    size_t polled = 0;             // where this object's entries begin, while no rebuild moved them
    size_t fetched = 0;
    for (size_t i = 0; i < mObjects.size(); ++i) {
        ObjectEntry& o = *mObjects[i];
        // Keeps the prefetching a fixed distance ahead of the object being handled. A rebuild in
        // this loop can leave old addresses in the list, but a prefetch is only a hint and does
        // not fault on them.
        for (const size_t end = std::min(polled + kAhead, mPolled.size()); fetched < end; ++fetched) {
            __builtin_prefetch(mPolled[fetched]);
        }
        polled += o.colliders.size() * 2 + (o.body ? 3 : 0);
        bool rebuild = mFilterDirty || o.refilter;
        if (layersChanged) {
            rebuild = rebuild || o.object->GetLayer() != o.layer;
            // Stored before the rebuild, which takes the broadphase group from it.
            o.layer = o.object->GetLayer();
        }
        o.refilter = false;
        // A transform whose version did not move since the last look has the pose and scale its
        // colliders and body were given: only the designer fields can have changed. A new parent
        // changes the world pose without moving the version, so every pose is looked at then.
        const bool posed = ancestryChanged || !o.synced || *o.poseVersion != o.syncedVersion;
        if (BodyEntry* parent = ancestryChanged ? AncestorBody(o) : o.parentBody; parent != o.parentBody) {
            o.parentBody = parent;
            rebuild = true;  // the pair filter's answers change
        }
        for (auto& c : o.colliders) {
            rebuild = rebuild || ShapeChanged(*c, posed);
        }
        if (o.body && o.body->rigidbody->isKinematic != o.body->kinematic) {
            rebuild = true;
        }
        if (rebuild) {
            Rebuild(o);  // pairs are keyed by collider, so a rebuild keeps its contacts going
        }
        const runtime::Transform& t = *o.transform;
        Vector3 p;
        Quaternion q;
        bool poseRead = false;
        // Reads the world pose at most once per object, and only if the body or a collider needs
        // it.
        auto readPose = [&] {
            if (!poseRead) {
                p = t.GetPosition();
                q = t.GetRotation();
                poseRead = true;
            }
        };
        if (o.body) {
            BodyEntry& b = *o.body;
            SyncBody(b);
            // Taken after SyncBody, which may rebuild and so replace the btRigidBody.
            btRigidBody& body = *b.body;
            // An unmoved transform leaves nothing to place: a kinematic body holds the pose last given
            // (Bullet never moves one), a dynamic one was not moved by its transform.
            if (posed) {
                readPose();
                if (b.kinematic) {
                    body.setWorldTransform(btTransform(ToBt(q), ToBt(p)));
                    b.writtenPosition = p;
                    b.writtenRotation = q;
                } else if (!SamePose(p, q, b.writtenPosition, b.writtenRotation)) {
                    const btTransform pose(ToBt(q), ToBt(p));
                    body.setWorldTransform(pose);
                    body.setInterpolationWorldTransform(pose);
                    body.activate(true);
                    b.writtenPosition = p;
                    b.writtenRotation = q;
                }
            }
            // Saved because the solver is about to change the velocity. A sleeping dynamic body
            // counts as standing still.
            b.preStepVelocity = b.kinematic
                                    ? FromBt(body.getLinearVelocity())
                                    : (body.isActive() ? FromBt(body.getLinearVelocity()) : Vector3());
        }
        for (auto& c : o.colliders) {
            if (!c->object) {
                continue;
            }
            c->moved = false;
            if (c->body != nullptr && !c->body->kinematic) {
                // A dynamic body's trigger rides on the body (which may just have been teleported);
                // placed again only when the body's pose is not the one it was placed for.
                const BodyEntry& b = *c->body;
                if (c->fresh ||
                    !SamePose(b.writtenPosition, b.writtenRotation, c->lastPosition, c->lastRotation)) {
                    c->object->setWorldTransform(btTransform(
                        ToBt(b.writtenRotation), ToBt(b.writtenPosition + b.writtenRotation * c->offset)));
                    c->lastPosition = b.writtenPosition;
                    c->lastRotation = b.writtenRotation;
                }
                c->fresh = false;
                continue;
            }
            // Static colliders and the triggers of a kinematic body come this way: they follow the
            // transform, not a simulated pose.
            if (posed) {
                readPose();
                if (!SamePose(p, q, c->lastPosition, c->lastRotation)) {
                    c->object->setWorldTransform(btTransform(ToBt(q), ToBt(p + q * c->offset)));
                    c->lastPosition = p;
                    c->lastRotation = q;
                    c->moved = true;
                }
            }
            if (c->body == nullptr) {
                // A static collider sleeps unless it moved: pairs of two sleepers are skipped, which
                // keeps resting contacts as they were.
                const bool sleep = !c->moved && !c->fresh;
                // The state is forced only when it changes, so a collider at rest costs Bullet
                // nothing here.
                if (sleep != c->asleep) {
                    c->object->forceActivationState(sleep ? ISLAND_SLEEPING : ACTIVE_TAG);
                    c->asleep = sleep;
                }
            }
            c->fresh = false;
        }
        if (posed) {
            // Read after the world pose, so that the next move moves the version on (see PoseVersion).
            (void)t.GetPosition();
            o.syncedVersion = *o.poseVersion;
            o.synced = true;
        }
    }
    // Cleared after the loop, as each object has to see it.
    mFilterDirty = false;
}

// Writes the simulated poses of awake dynamic bodies to their transforms and brings their triggers
// along. Kinematic bodies are skipped, since their pose comes from the transform.
void World3D::SyncOut() {
    for (auto& o : mObjects) {
        if (!o->body || o->body->kinematic) {
            continue;
        }
        BodyEntry& b = *o->body;
        btRigidBody& body = *b.body;
        runtime::Transform& t = *o->transform;
        if (!body.isActive()) {
            continue;  // its pose and its triggers' are as SyncIn left them
        }
        const btTransform& pose = body.getWorldTransform();
        // Asked before the writes below, which move the version on. If the transform had already
        // moved since SyncIn, say because a body above it was written first, the old version stays
        // on record and the next SyncIn looks at the pose again.
        const bool wasSynced = o->synced && *o->poseVersion == o->syncedVersion;
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // Read back because the trip through the transform may round the numbers; with the body's
        // own values SyncIn could take the rounding for a move, teleport the body and keep it
        // awake.
        b.writtenPosition = t.GetPosition();
        b.writtenRotation = t.GetRotation();
        if (wasSynced) {
            o->syncedVersion = *o->poseVersion;  // the body's own write: the pose it holds
        }
        for (auto& c : o->colliders) {
            // Solids that are part of the body have no object and moved with it; triggers are
            // placed here so that contact handling after the step finds them at the body's new
            // pose.
            if (c->object &&
                !SamePose(b.writtenPosition, b.writtenRotation, c->lastPosition, c->lastRotation)) {
                const Quaternion q = b.writtenRotation;
                c->object->setWorldTransform(btTransform(ToBt(q), ToBt(b.writtenPosition + q * c->offset)));
                c->lastPosition = b.writtenPosition;
                c->lastRotation = q;
            }
        }
    }
}

// Runs one fixed step in a set order: contact hooks come last, when the transforms already hold
// the new poses. A length that is NaN, zero or negative does nothing. mStepping stays set through
// the hooks, so a Step called from one of them is refused instead of running inside this one.
void World3D::Step(float seconds) {
    if (!(seconds > 0.0f)) {
        return;
    }
    if (mStepping) {
        mLog.Error("PhysicsWorld.Step: called from a contact hook; the world steps once per fixed step");
        return;
    }
    mStepping = true;
    SyncIn(seconds);
    mWorld->stepSimulation(seconds, 0);  // exactly one step of `seconds`, no interpolation
    SyncOut();
    {
        runtime::ProbeScope probe(engine.GetFrameProbe(), runtime::FrameSection::Contacts);
        GatherPairs();
        DeliverEvents();
    }
    mStepping = false;
}

}  // namespace sorvi::physics::detail
