/*
 * Builds a second Bullet world out of copies of a scene's collision objects and steps it apart
 * from the scene. The constructor copies shapes, bodies and pair rules. After that Record reads
 * the source world after a game frame and stores what moved, ReplayNext hands one stored frame to
 * the copies, and Frame advances the mirror's own clock and world. Several frames can be recorded
 * before they are replayed; Forget then clears them for the next batch. The source world must
 * still exist whenever Record runs.
 */
#include "game/BulletMirror.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/World3D.h"
#include "platform/runtime/Engine.h"

namespace sorvi::bench {

namespace {

// A copy of one of the shapes the physics layer makes: the game may destroy its own (a missile, a
// monster that died) while the copy still steps.
std::unique_ptr<btCollisionShape> Copy(const btCollisionShape& shape,
                                       std::vector<std::unique_ptr<btCollisionShape>>& parts) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet's box constructor takes the margin off the extents it is given, so the getter
            // that adds it back is the one that round-trips: 0.5 is stored as 0.46 with a margin
            // of 0.04 and read back as 0.5.
            return std::make_unique<btBoxShape>(
                static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
        case SPHERE_SHAPE_PROXYTYPE:
            return std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            // The constructors want the full distance between the cap centres, without the caps: a
            // half height of 0.6 gives 1.2, whatever the radius.
            const btScalar height = 2.0f * c.getHalfHeight();
            switch (c.getUpAxis()) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(c.getRadius(), height);
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(c.getRadius(), height);
                default:
                    return std::make_unique<btCapsuleShape>(c.getRadius(), height);
            }
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCompoundShape&>(shape);
            auto copy = std::make_unique<btCompoundShape>(true, c.getNumChildShapes());
            for (int i = 0; i < c.getNumChildShapes(); ++i) {
                // A compound does not own its children, so they are kept in parts. Growing that
                // vector moves the owning pointers, not the shapes, so the addresses given to the
                // compound stay good.
                parts.push_back(Copy(*c.getChildShape(i), parts));
                copy->addChildShape(c.getChildTransform(i), parts.back().get());
            }
            return copy;
        }
        default:
            // Other shape types become an empty shape that makes no contacts, which keeps the
            // object and its index in place.
            return std::make_unique<btEmptyShape>();
    }
}

// The scene's pair rules over the copies (the same layers ignored, parts of one object or body never
// meeting, two solids only when one is dynamic, a trigger only with a body): without them Bullet would
// pair what the scene never does, and the comparison would favour the scene.
struct MirrorFilter final : btOverlapFilterCallback {
    std::vector<physics::detail::PairSide> sides;  // copied from the scene's, by the copy's user index
    // Bit b of ignore[a] is set when layers a and b ignore each other: with 3 and 8 ignored,
    // ignore[3] has 1 << 8 set.
    std::array<uint32_t, 32> ignore{};

    // With a callback installed, Bullet's pair cache asks it instead of comparing collision groups
    // and masks.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto side = [this](const btBroadphaseProxy* p) -> const physics::detail::PairSide& {
            return sides[static_cast<size_t>(
                static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex())];
        };
        return physics::detail::SidesMeet(side(p0), side(p1), ignore);
    }
};

}  // namespace

// Order matters here: the world holds pointers to the members above it, and members are destroyed
// in reverse, so the world goes before the solver, broadphase, dispatcher and shapes it uses.
struct BulletMirror::Parts {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the objects' copies and their parts
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    MirrorFilter filter;
};

BulletMirror::BulletMirror(runtime::Engine& engine)
    : mParts(std::make_unique<Parts>()),
      mSource(&engine.GetService<physics::PhysicsWorld>().Internal().Bullet()),
      mFixedStep(engine.GetTime().FixedDeltaTime()) {
    physics::PhysicsWorld& physics = engine.GetService<physics::PhysicsWorld>();
    btDiscreteDynamicsWorld& source = *mSource;
    mParts->world.setGravity(source.getGravity());
    for (int a = 0; a < physics::PhysicsWorld::kLayerCount; ++a) {
        for (int b = 0; b < physics::PhysicsWorld::kLayerCount; ++b) {
            if (physics.GetIgnoreLayerCollision(a, b)) {
                mParts->filter.ignore[static_cast<size_t>(a)] |= 1u << static_cast<uint32_t>(b);
            }
        }
    }
    // Installed before any object joins, because adding an object can already create pairs.
    mParts->world.getPairCache()->setOverlapFilterCallback(&mParts->filter);
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        // One entry per source object, in array order, so that user index i finds it. The entry
        // and the index must both be set before the copy joins the world, since the filter may
        // look them up during the add.
        mParts->filter.sides.push_back(physics::detail::PairSideOf(o));
        if (const btRigidBody* b = btRigidBody::upcast(&o)) {
            const btScalar inverseMass = b->getInvMass();
            const btVector3 inverseInertia = b->getInvInertiaDiagLocal();
            // Bullet stores inverses but its constructor takes mass and inertia: an inverse mass
            // of 0.5 becomes 2. Zero means immovable, or no turning about that axis, and stays
            // zero both ways.
            auto inverse = [](btScalar v) { return v != 0.0f ? 1.0f / v : 0.0f; };
            btRigidBody::btRigidBodyConstructionInfo info(
                inverse(inverseMass), nullptr, CopyShape(*o.getCollisionShape()),
                btVector3(inverse(inverseInertia.x()), inverse(inverseInertia.y()),
                          inverse(inverseInertia.z())));
            info.m_startWorldTransform = o.getWorldTransform();
            info.m_linearDamping = b->getLinearDamping();
            info.m_angularDamping = b->getAngularDamping();
            info.m_linearSleepingThreshold = b->getLinearSleepingThreshold();
            info.m_angularSleepingThreshold = b->getAngularSleepingThreshold();
            info.m_friction = o.getFriction();
            info.m_restitution = o.getRestitution();
            auto copy = std::make_unique<btRigidBody>(info);
            copy->setUserIndex(i);
            // Set before joining, because addRigidBody reads the flags to decide whether the body
            // is static and whether it gets the world's gravity.
            copy->setCollisionFlags(o.getCollisionFlags());
            copy->setLinearFactor(b->getLinearFactor());
            copy->setAngularFactor(b->getAngularFactor());
            copy->setFlags(b->getFlags());
            mParts->world.addRigidBody(copy.get());
            copy->setGravity(b->getGravity());  // after joining: the world sets its own
            copy->setLinearVelocity(b->getLinearVelocity());
            copy->setAngularVelocity(b->getAngularVelocity());
            // Forced, since the plain setter leaves a body alone once its deactivation or
            // simulation is disabled, and done after joining, which puts static bodies to sleep.
            copy->forceActivationState(o.getActivationState());
            copy->setDeactivationTime(o.getDeactivationTime());
            if (b->isKinematicObject()) {
                // Filled in before the move below empties the pointer. The starting pose and state
                // are kept so that Record stores a move only once the source differs from them.
                mFollowed[&o] = {copy.get(), o.getCollisionShape(), o.getWorldTransform(),
                                 o.getActivationState()};
            }
            mObjects.push_back(std::move(copy));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setUserIndex(i);
            copy->setCollisionShape(CopyShape(*o.getCollisionShape()));
            copy->setWorldTransform(o.getWorldTransform());
            copy->setCollisionFlags(o.getCollisionFlags());
            copy->setFriction(o.getFriction());
            copy->setRestitution(o.getRestitution());
            copy->forceActivationState(o.getActivationState());
            // The group and mask do not settle the pairs; MirrorFilter does.
            mParts->world.addCollisionObject(copy.get(), btBroadphaseProxy::StaticFilter,
                                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            mFollowed[&o] = {copy.get(), o.getCollisionShape(), o.getWorldTransform(),
                             o.getActivationState()};
            mObjects.push_back(std::move(copy));
        }
    }
}

// The children of a compound are pushed first and the compound last, so back() is the whole shape:
// two children and their parent land in that order.
btCollisionShape* BulletMirror::CopyShape(const btCollisionShape& shape) {
    mParts->shapes.push_back(Copy(shape, mParts->shapes));
    return mParts->shapes.back().get();
}

// The world holds raw pointers to the copies, and mObjects is destroyed before mParts, so the
// copies must leave the world first.
BulletMirror::~BulletMirror() {
    for (auto& o : mObjects) {
        if (btRigidBody* b = btRigidBody::upcast(o.get())) {
            mParts->world.removeRigidBody(b);
        } else {
            mParts->world.removeCollisionObject(o.get());
        }
    }
}

// Walks the live objects and only compares the stored source addresses, so a destroyed object's
// address is never followed.
void BulletMirror::Record() {
    const btCollisionObjectArray& objects = mSource->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        const auto found = mFollowed.find(&o);
        if (found == mFollowed.end() || found->second.shape != o.getCollisionShape()) {
            continue;
        }
        Followed& f = found->second;
        if (!(f.pose == o.getWorldTransform()) || f.state != o.getActivationState()) {
            f.pose = o.getWorldTransform();
            f.state = o.getActivationState();
            mMoves.push_back({f.copy, f.pose, f.state});
        }
    }
    // Stores a running end, even for a frame without moves: frames of 3, 0 and 2 moves give 3, 3,
    // 5, and replay then reads the ranges 0-3, 3-3 and 3-5.
    mFrameEnds.push_back(mMoves.size());
}

bool BulletMirror::ReplayNext() {
    if (mReplayed == mFrameEnds.size()) {
        return false;
    }
    const size_t begin = mReplayed == 0 ? 0 : mFrameEnds[mReplayed - 1];
    for (size_t m = begin; m < mFrameEnds[mReplayed]; ++m) {
        const Move& move = mMoves[m];
        move.copy->setWorldTransform(move.pose);
        // Bullet derives a kinematic body's velocity from the gap between its interpolation pose
        // and its world pose; setting both places the body without giving it speed.
        move.copy->setInterpolationWorldTransform(move.pose);
        if (move.copy->getActivationState() != move.state) {
            move.copy->forceActivationState(move.state);
        }
    }
    ++mReplayed;
    return true;
}

// The replay position must go back to zero together with the lists, or ReplayNext would index past
// the emptied ones. The last known poses stay, so the next Record still stores differences.
void BulletMirror::Forget() {
    mMoves.clear();
    mFrameEnds.clear();
    mReplayed = 0;
}

void BulletMirror::Frame(float frameTime) {
    mAccumulator += frameTime;
    // With a fixed step of 0.02 s and frames of 1/60 s, the first frame takes no step and the next
    // five take one each. The tolerance accepts a sum that rounding left just short of a step.
    while (mAccumulator + runtime::Time::kTolerance >= mFixedStep) {
        mAccumulator -= mFixedStep;
        // Zero substeps makes Bullet take exactly one step of the given length, leaving the
        // accumulating to this loop.
        mParts->world.stepSimulation(mFixedStep, 0);
    }
}

}  // namespace sorvi::bench
