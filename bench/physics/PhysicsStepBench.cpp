// One physics step of 1,000 dynamic bodies on a floor among 200 triggers: through our layer (syncing
// transforms, stepping, gathering and delivering contacts) against a Bullet world of the same bodies,
// stepped directly. Like for like: the Bullet side's bodies take their friction, restitution, damping
// and sleep thresholds from the bodies our layer built (so a default such as the angular drag cannot
// differ), both keep Bullet's deactivation time, and the static colliders sleep on both sides, as our
// layer keeps every static collider that did not move (a resting body's pairs with the floor and the
// triggers are then pairs of two sleepers, which Bullet skips). Three phases, each measured on both
// sides interleaved:
// - moving: both rebuilt every kStepsPerScene steps, so both measure the same mix of falling, landing
//   and resting bodies (none has slept yet: Bullet waits 2 s);
// - at rest: once the pile has settled and every body sleeps;
// - crowd: the bodies start on the floor and every step each is pushed towards the middle, where they
//   press against each other without rest (as a crowd of enemies around the player).
// The ratios (of the fastest of a few runs each) are printed after the table.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/RatioReport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/World3D.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace {

using sorvi::runtime::Vector3;

constexpr int kBodies = 1000;
constexpr int kTriggers = 200;
constexpr int kStepsPerScene = 90;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 400;   // 8 s: every body of the pile sleeps
constexpr float kCrowdPush = 6.0f;  // newtons towards the middle, every step

enum class Start { Dropped, Settled, Crowd };

// Body i's starting point: a 25 x 40 grid, in four staggered heights (on the floor for a crowd).
Vector3 BodyPosition(int i, Start start) {
    const float height = start == Start::Crowd ? 0.5f : 0.5f + static_cast<float>(i % 4) * 0.8f;
    return {static_cast<float>(i % 25) * 1.1f - 13.0f, height, static_cast<float>(i / 25) * 1.1f - 22.0f};
}
// The push of a crowd's body at p: towards the middle, along the floor.
Vector3 CrowdPush(Vector3 p) {
    const Vector3 towards{-p.x, 0.0f, -p.z};
    const float length = towards.Magnitude();
    return length > 1e-3f ? towards * (kCrowdPush / length) : Vector3();
}
Vector3 TriggerPosition(int i) {
    return {static_cast<float>(i % 20) * 1.4f - 13.0f, 1.0f, static_cast<float>(i / 20) * 4.4f - 22.0f};
}
const Vector3 kTriggerSize{1.0f, 2.0f, 1.0f};
const Vector3 kFloorSize{80.0f, 1.0f, 80.0f};

struct OurScene {
    std::unique_ptr<sorvi::runtime::Engine> engine = std::make_unique<sorvi::runtime::Engine>();
    sorvi::physics::PhysicsWorld* world = nullptr;

    std::vector<sorvi::physics::Rigidbody*> bodies;

    explicit OurScene(Start start) {
        using namespace sorvi::physics;
        auto& floor = engine->CreateObject("Floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().size = kFloorSize;
        for (int i = 0; i < kTriggers; ++i) {
            auto& t = engine->CreateObject("Trigger");
            t.GetTransform().SetPosition(TriggerPosition(i));
            BoxCollider& box = t.AddComponent<BoxCollider>();
            box.size = kTriggerSize;
            box.isTrigger = true;
        }
        for (int i = 0; i < kBodies; ++i) {
            auto& b = engine->CreateObject("Body");
            b.GetTransform().SetPosition(BodyPosition(i, start));
            b.AddComponent<SphereCollider>().radius = 0.5f;
            bodies.push_back(&b.AddComponent<Rigidbody>());
        }
        world = &engine->GetService<PhysicsWorld>();
        for (int i = 0; start == Start::Settled && i < kSettleSteps; ++i) {
            world->Step(kStep);
        }
    }
    void Step() { world->Step(kStep); }
    void Push() {
        for (sorvi::physics::Rigidbody* b : bodies) {
            b->AddForce(CrowdPush(b->GetTransform().GetPosition()));
        }
    }
    int Sleeping() const {
        int count = 0;
        for (const sorvi::physics::Rigidbody* b : bodies) {
            count += b->IsSleeping() ? 1 : 0;
        }
        return count;
    }
    btDiscreteDynamicsWorld& Bullet() { return world->Internal().Bullet(); }
};

// What our layer gave its bodies, read from the Bullet bodies it built, for the Bullet side to copy.
struct BodySettings {
    btScalar friction = 0, restitution = 0, linearDamping = 0, angularDamping = 0;
    btScalar linearSleeping = 0, angularSleeping = 0;
};
const BodySettings& OurBodySettings() {
    static const BodySettings settings = [] {
        OurScene scene(Start::Dropped);
        scene.Step();  // the layer builds its Bullet objects in its first step
        const btCollisionObjectArray& objects = scene.Bullet().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            if (const btRigidBody* b = btRigidBody::upcast(objects[i]); b != nullptr && b->getInvMass() > 0) {
                return BodySettings{b->getFriction(),
                                    b->getRestitution(),
                                    b->getLinearDamping(),
                                    b->getAngularDamping(),
                                    b->getLinearSleepingThreshold(),
                                    b->getAngularSleepingThreshold()};
            }
        }
        std::fprintf(stderr, "bench_physics: our layer built no dynamic body\n");
        std::exit(2);
    }();
    return settings;
}

// The same scene in Bullet alone, set up as our layer sets up its bodies.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(kFloorSize.x * 0.5f, kFloorSize.y * 0.5f, kFloorSize.z * 0.5f)};
    btBoxShape triggerShape{btVector3(kTriggerSize.x * 0.5f, kTriggerSize.y * 0.5f, kTriggerSize.z * 0.5f)};
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit RawScene(Start start) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        auto addStatic = [&](btCollisionShape& shape, Vector3 p, bool trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&shape);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o->setFriction(OurBodySettings().friction);
            o->forceActivationState(ISLAND_SLEEPING);  // as our layer keeps a static collider at rest
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(o));
        };
        addStatic(floorShape, {0.0f, -0.5f, 0.0f}, false);
        for (int i = 0; i < kTriggers; ++i) {
            addStatic(triggerShape, TriggerPosition(i), true);
        }
        for (int i = 0; i < kBodies; ++i) {
            shapes.push_back(std::make_unique<btSphereShape>(0.5f));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
            const BodySettings& our = OurBodySettings();
            info.m_linearSleepingThreshold = our.linearSleeping;
            info.m_angularSleepingThreshold = our.angularSleeping;
            info.m_friction = our.friction;
            info.m_linearDamping = our.linearDamping;
            info.m_angularDamping = our.angularDamping;
            info.m_restitution = our.restitution;
            const Vector3 p = BodyPosition(i, start);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        for (int i = 0; start == Start::Settled && i < kSettleSteps; ++i) {
            world.stepSimulation(kStep, 0);
        }
    }
    void Step() { world.stepSimulation(kStep, 0); }
    int Sleeping() const {
        int count = 0;
        for (const auto& b : bodies) {
            count += b->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
        }
        return count;
    }
    void Push() {
        for (auto& b : bodies) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            const Vector3 f = CrowdPush({o.x(), o.y(), o.z()});
            b->activate();
            b->applyCentralForce(btVector3(f.x, f.y, f.z));
        }
    }
    ~RawScene() {
        for (auto& b : bodies) {
            world.removeRigidBody(b.get());
        }
        for (auto& o : objects) {
            world.removeCollisionObject(o.get());
        }
    }
};

// Moving scenes are rebuilt every kStepsPerScene steps; settled and crowd scenes run on.
template <class Scene>
void RunSteps(benchmark::State& state, Start start) {
    auto scene = std::make_unique<Scene>(start);
    int steps = 0;
    for (auto _ : state) {
        if (start == Start::Dropped && steps == kStepsPerScene) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<Scene>(start);
            steps = 0;
            state.ResumeTiming();
        }
        if (start == Start::Crowd) {
            scene->Push();
        }
        scene->Step();
        ++steps;
    }
}

void BM_OurStep(benchmark::State& state, Start start) {
    RunSteps<OurScene>(state, start);
}
void BM_RawBulletStep(benchmark::State& state, Start start) {
    RunSteps<RawScene>(state, start);
}

// Each figure is the fastest of a few runs, so that one busy moment of the machine does not decide.
constexpr int kRepetitions = 5;
constexpr int kIterations = kStepsPerScene * 20;
struct PhaseCase {
    const char* name;
    Start start;
};
constexpr PhaseCase kPhases[] = {
    {"moving", Start::Dropped}, {"at_rest", Start::Settled}, {"crowd", Start::Crowd}};

std::string Name(const char* side, const char* phase) {
    return std::string(side) + "/" + phase + "/iterations:" + std::to_string(kIterations);
}

}  // namespace

int main(int argc, char** argv) {
    sorvi::bench::Initialize(&argc, argv);
    // The at-rest phase compares like with like only when the same bodies sleep on both sides.
    const int oursAsleep = OurScene(Start::Settled).Sleeping();
    const int rawAsleep = RawScene(Start::Settled).Sleeping();
    std::printf("bodies asleep after settling: ours %d, Bullet's own %d, of %d\n", oursAsleep, rawAsleep,
                kBodies);
    for (const PhaseCase& phase : kPhases) {
        for (bool ours : {true, false}) {
            const std::string name = std::string(ours ? "OurStep/" : "RawBulletStep/") + phase.name;
            benchmark::RegisterBenchmark(name.c_str(), ours ? BM_OurStep : BM_RawBulletStep, phase.start)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(kIterations)
                ->Repetitions(kRepetitions);
        }
    }
    sorvi::bench::TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    sorvi::bench::TargetReport report(48);
    for (const PhaseCase& phase : kPhases) {
        const std::string ours = Name("OurStep", phase.name);
        const std::string raw = Name("RawBulletStep", phase.name);
        report.Check(std::string("physics step, ours / Bullet's own, ") + phase.name, times.Ratio(ours, raw),
                     1.3);
        report.Show("  the same in CPU time", times.Ratio(ours, raw, sorvi::bench::Clock::Cpu));
    }
    benchmark::Shutdown();
    if (oursAsleep != rawAsleep) {
        std::printf("the at-rest phase is not like for like: the two sides have different bodies asleep\n");
        return 1;
    }
    return report.AllMet() ? 0 : 1;
}
