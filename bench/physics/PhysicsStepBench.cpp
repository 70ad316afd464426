// One physics step of 1,000 dynamic bodies on a floor among 200 triggers: through our layer (syncing
// transforms, stepping, gathering and delivering contacts) against a Bullet world of the same bodies
// stepped directly. Both start from the same state and are rebuilt every kStepsPerScene steps, so
// both measure the same mix of falling, landing and resting bodies (none has slept yet: Bullet waits
// 2 s). The ratio (of the fastest of a few runs each) is printed after the table.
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
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace {

using sorvi::runtime::Vector3;

constexpr int kBodies = 1000;
constexpr int kTriggers = 200;
constexpr int kStepsPerScene = 90;
constexpr float kStep = 0.02f;

// Body i's starting point: a 25 x 40 grid, in four staggered heights.
Vector3 BodyPosition(int i) {
    return {static_cast<float>(i % 25) * 1.1f - 13.0f, 0.5f + static_cast<float>(i % 4) * 0.8f,
            static_cast<float>(i / 25) * 1.1f - 22.0f};
}
Vector3 TriggerPosition(int i) {
    return {static_cast<float>(i % 20) * 1.4f - 13.0f, 1.0f, static_cast<float>(i / 20) * 4.4f - 22.0f};
}
const Vector3 kTriggerSize{1.0f, 2.0f, 1.0f};
const Vector3 kFloorSize{80.0f, 1.0f, 80.0f};

struct OurScene {
    std::unique_ptr<sorvi::runtime::Engine> engine = std::make_unique<sorvi::runtime::Engine>();
    sorvi::physics::PhysicsWorld* world = nullptr;

    OurScene() {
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
            b.GetTransform().SetPosition(BodyPosition(i));
            b.AddComponent<SphereCollider>().radius = 0.5f;
            b.AddComponent<Rigidbody>();
        }
        world = &engine->GetService<PhysicsWorld>();
    }
};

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

    RawScene() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        auto addStatic = [&](btCollisionShape& shape, Vector3 p, bool trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&shape);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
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
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_friction = 0.6f;
            const Vector3 p = BodyPosition(i);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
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

template <class Scene, class StepFn>
void RunSteps(benchmark::State& state, StepFn step) {
    auto scene = std::make_unique<Scene>();
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerScene) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<Scene>();
            steps = 0;
            state.ResumeTiming();
        }
        step(*scene);
        ++steps;
    }
}

void BM_OurStep(benchmark::State& state) {
    RunSteps<OurScene>(state, [](OurScene& s) { s.world->Step(kStep); });
}
void BM_RawBulletStep(benchmark::State& state) {
    RunSteps<RawScene>(state, [](RawScene& s) { s.world.stepSimulation(kStep, 0); });
}
// Each figure is the fastest of a few runs, so that one busy moment of the machine does not decide.
constexpr int kRepetitions = 5;
BENCHMARK(BM_OurStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kStepsPerScene * 20)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_RawBulletStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kStepsPerScene * 20)
    ->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv) {
    sorvi::bench::Initialize(&argc, argv);
    sorvi::bench::TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    const std::string ours = "BM_OurStep/iterations:1800";
    const std::string raw = "BM_RawBulletStep/iterations:1800";
    const double ratio = times.Ratio(ours, raw);
    const double cpuRatio = times.Ratio(ours, raw, sorvi::bench::Clock::Cpu);
    sorvi::bench::TargetReport report(40);
    report.Check("physics step, ours / Bullet's own", ratio, 1.3);
    report.Show("  the same in CPU time", cpuRatio);
    benchmark::Shutdown();
    return report.AllMet() ? 0 : 1;
}
