#include "game/BulletMirror.h"

#include <btBulletDynamicsCommon.h>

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
            return std::make_unique<btBoxShape>(
                static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
        case SPHERE_SHAPE_PROXYTYPE:
            return std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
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
                parts.push_back(Copy(*c.getChildShape(i), parts));
                copy->addChildShape(c.getChildTransform(i), parts.back().get());
            }
            return copy;
        }
        default:
            return std::make_unique<btEmptyShape>();
    }
}

}  // namespace

struct BulletMirror::Parts {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the objects' copies and their parts
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

BulletMirror::BulletMirror(runtime::Engine& engine)
    : mParts(std::make_unique<Parts>()), mFixedStep(engine.GetTime().FixedDeltaTime()) {
    btDiscreteDynamicsWorld& source = engine.GetService<physics::PhysicsWorld>().Internal().Bullet();
    mParts->world.setGravity(source.getGravity());
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        if (const btRigidBody* b = btRigidBody::upcast(&o)) {
            const btScalar inverseMass = b->getInvMass();
            const btVector3 inverseInertia = b->getInvInertiaDiagLocal();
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
            copy->setCollisionFlags(o.getCollisionFlags());
            copy->setLinearFactor(b->getLinearFactor());
            copy->setAngularFactor(b->getAngularFactor());
            copy->setFlags(b->getFlags());
            mParts->world.addRigidBody(copy.get());
            copy->setGravity(b->getGravity());  // after joining: the world sets its own
            copy->setLinearVelocity(b->getLinearVelocity());
            copy->setAngularVelocity(b->getAngularVelocity());
            copy->forceActivationState(o.getActivationState());
            copy->setDeactivationTime(o.getDeactivationTime());
            mObjects.push_back(std::move(copy));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(CopyShape(*o.getCollisionShape()));
            copy->setWorldTransform(o.getWorldTransform());
            copy->setCollisionFlags(o.getCollisionFlags());
            copy->setFriction(o.getFriction());
            copy->setRestitution(o.getRestitution());
            copy->forceActivationState(o.getActivationState());
            mParts->world.addCollisionObject(copy.get(), btBroadphaseProxy::StaticFilter,
                                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            mObjects.push_back(std::move(copy));
        }
    }
}

btCollisionShape* BulletMirror::CopyShape(const btCollisionShape& shape) {
    mParts->shapes.push_back(Copy(shape, mParts->shapes));
    return mParts->shapes.back().get();
}

BulletMirror::~BulletMirror() {
    for (auto& o : mObjects) {
        if (btRigidBody* b = btRigidBody::upcast(o.get())) {
            mParts->world.removeRigidBody(b);
        } else {
            mParts->world.removeCollisionObject(o.get());
        }
    }
}

void BulletMirror::Frame(float frameTime) {
    mAccumulator += frameTime;
    while (mAccumulator + runtime::Time::kTolerance >= mFixedStep) {
        mAccumulator -= mFixedStep;
        mParts->world.stepSimulation(mFixedStep, 0);
    }
}

}  // namespace sorvi::bench
