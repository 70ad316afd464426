// The trigger sensor fed by the physics package's real trigger contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/sensor/SensorProbe.h"
#include "platform/sensor/TriggerSensor.h"

namespace {

using sorvi::runtime::Engine;
using sorvi::runtime::GameObject;
using sorvi::sensor::TriggerSensor;
using sorvi::testing::SensorEvents;
using Strings = std::vector<std::string>;

// Makes a body that physics does not push or drop: being kinematic, it stays where the test puts
// it. The sphere reaches 0.5 to each side of x.
GameObject& Walker(Engine& engine, const char* name, float x) {
    GameObject& o = engine.CreateObject(name);
    o.SetTag("Player");
    o.GetTransform().SetPosition({x, 0, 0});
    auto& body = o.AddComponent<sorvi::physics::Rigidbody>();
    body.isKinematic = true;
    o.AddComponent<sorvi::physics::SphereCollider>().radius = 0.5f;
    return o;
}

TEST(TriggerSensorPhysics, DetectsThroughTheTriggerContactsOfItsCollider) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    GameObject& zone = engine.CreateObject("Spider");
    auto& trigger = zone.AddComponent<sorvi::physics::BoxCollider>();
    // A trigger reports overlaps without blocking, so the walker can stand inside the box.
    trigger.isTrigger = true;
    // Reaches 2 from the centre on each axis. A walker at x = 1 spans 0.5 to 1.5 and is inside; at
    // x = 10 it spans 9.5 to 10.5 and is clear.
    trigger.size = {4, 4, 4};
    auto& sensor = zone.AddComponent<TriggerSensor>();
    sensor.detectTags = {"Player"};
    SensorEvents events;
    events.Attach(sensor);

    GameObject& player = Walker(engine, "Player", 10.0f);
    // Contacts come from the physics simulation here, so several frames run before each check.
    engine.RunFrames(3);
    EXPECT_FALSE(sensor.HasDetections());

    player.GetTransform().SetPosition({1, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(events.Take(), Strings{"+Player"});
    EXPECT_EQ(sensor.GetNearestWithTag("Player"), &player);

    player.GetTransform().SetPosition({10, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(events.Take(), Strings{"-Player"});
    EXPECT_FALSE(sensor.IsDetected(player));
}

}  // namespace
