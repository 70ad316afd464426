#include "common/ErrorLines.h"
#include "platform/sensor/TriggerSensor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/sensor/SensorProbe.h"

namespace {

using sorvi::runtime::Engine;
using sorvi::runtime::GameObject;
using sorvi::runtime::Vector3;
using sorvi::sensor::TriggerSensor;
using sorvi::testing::Names;
using sorvi::testing::SensorEvents;
using Strings = std::vector<std::string>;

class TriggerSensorTest : public ::testing::Test {
protected:
    TriggerSensorTest() : sensor(engine.CreateObject("Spider").AddComponent<TriggerSensor>()) {
        events.Attach(sensor);
    }

    GameObject& Place(const std::string& name, Vector3 at, const std::string& tag = "Player") {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.SetTag(tag);
        return o;
    }

    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    TriggerSensor& sensor;
    SensorEvents events;
};

TEST_F(TriggerSensorTest, ContactsDetectAtOnceAndOrderByDistance) {
    GameObject& far = Place("Far", {5, 0, 0});
    GameObject& near = Place("Near", {1, 0, 0}, "Enemy");
    sensor.ContactBegan(far);
    EXPECT_EQ(events.Take(), Strings{"+Far"});
    sensor.ContactBegan(near);
    EXPECT_EQ(events.Take(), Strings{"+Near"});
    EXPECT_EQ(Names(sensor.GetDetectedByDistance()), (Strings{"Near", "Far"}));
    EXPECT_EQ(sensor.GetNearestWithTag("Player"), &far);

    // Order follows movement once a frame.
    far.GetTransform().SetPosition({0.5f, 0, 0});
    engine.StepFrame();
    EXPECT_EQ(Names(sensor.GetDetectedByDistance()), (Strings{"Far", "Near"}));
    EXPECT_TRUE(events.Take().empty());

    sensor.ContactEnded(far);
    EXPECT_EQ(events.Take(), Strings{"-Far"});
    EXPECT_FALSE(sensor.IsDetected(far));
    EXPECT_TRUE(sensor.IsDetected(near));
}

// An object with two colliders is one detection until its last collider leaves.
TEST_F(TriggerSensorTest, SeveralCollidersOfOneObjectCountOnce) {
    GameObject& player = Place("Player", {1, 0, 0});
    sensor.ContactBegan(player);
    sensor.ContactBegan(player);
    EXPECT_EQ(sensor.DetectedCount(), 1u);
    sensor.ContactEnded(player);
    EXPECT_TRUE(sensor.IsDetected(player));
    sensor.ContactEnded(player);
    sensor.ContactEnded(player);  // an exit that was never matched changes nothing
    EXPECT_EQ(events.Take(), (Strings{"+Player", "-Player"}));
    EXPECT_EQ(sensor.ContactCount(), 0u);
}

TEST_F(TriggerSensorTest, FilterAndOwnTree) {
    sensor.detectTags = {"Player"};
    GameObject& crate = Place("Crate", {1, 0, 0}, "Barrel");
    GameObject& hitBox = engine.CreateObject("HitBox", &sensor.GetTransform());
    hitBox.SetTag("Player");
    sensor.ContactBegan(crate);
    sensor.ContactBegan(hitBox);
    EXPECT_FALSE(sensor.HasDetections());
    EXPECT_EQ(sensor.ContactCount(), 1u);  // the crate touches, it just does not pass
    // A filter change applies at the next frame's update.
    sensor.detectTags.push_back("Barrel");
    engine.StepFrame();
    EXPECT_EQ(events.Take(), Strings{"+Crate"});
}

TEST_F(TriggerSensorTest, DestroyedAndDeactivatedObjectsAreLost) {
    GameObject& a = Place("A", {1, 0, 0});
    GameObject& b = Place("B", {2, 0, 0});
    sensor.ContactBegan(a);
    sensor.ContactBegan(b);
    events.Take();
    b.SetActive(false);
    engine.Destroy(a);
    engine.StepFrame();  // both are still there during the update: the marked one is lost by name
    EXPECT_EQ(events.Take(), (Strings{"-A", "-B"}));
    engine.StepFrame();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(sensor.ContactCount(), 1u);  // B still touches; reactivated, it is detected again
    b.SetActive(true);
    engine.StepFrame();
    EXPECT_EQ(events.Take(), Strings{"+B"});
}

TEST_F(TriggerSensorTest, ObjectFreedBetweenUpdatesIsLostAsDestroyed) {
    GameObject& a = Place("A", {1, 0, 0});
    sensor.ContactBegan(a);
    events.Take();
    engine.Destroy(a);  // between frames: gone at the end of the next frame, after the sensor updated
    engine.StepFrame();
    EXPECT_EQ(events.Take(), Strings{"-A"});
    engine.StepFrame();
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(TriggerSensorTest, DisabledSensorForgetsItsContacts) {
    GameObject& a = Place("A", {1, 0, 0});
    sensor.ContactBegan(a);
    events.Take();
    sensor.SetEnabled(false);
    EXPECT_EQ(sensor.ContactCount(), 0u);
    EXPECT_FALSE(sensor.HasDetections());
    sensor.ContactBegan(a);  // not delivered to a disabled sensor by physics; ignored if it is
    sensor.SetEnabled(true);
    engine.StepFrame();
    EXPECT_TRUE(events.Take().empty());
}

// Objects that stay inside are filtered and ordered again each frame: a change of tag, layer or place
// shows in the next update, and a frame with nothing changed raises nothing.
TEST_F(TriggerSensorTest, ObjectsInsideAreFilteredAndOrderedAgainEachFrame) {
    sensor.detectTags = {"Player"};
    GameObject& a = Place("A", {1, 0, 0});
    GameObject& b = Place("B", {2, 0, 0}, "Barrel");
    sensor.ContactBegan(a);
    sensor.ContactBegan(b);
    EXPECT_EQ(events.Take(), Strings{"+A"});
    struct Step {
        const char* change;
        std::function<void()> apply;
        Strings detected;
        Strings events;
    };
    const std::vector<Step> steps{
        {"nothing changed", [] {}, {"A"}, {}},
        {"one leaves the filter as the other enters it",
         [&] {
             a.SetTag("Barrel");
             b.SetTag("Player");
         },
         {"B"},
         {"-A", "+B"}},
        {"both pass", [&] { a.SetTag("Player"); }, {"A", "B"}, {"+A"}},
        {"they change places",
         [&] {
             a.GetTransform().SetPosition({3, 0, 0});
         },
         {"B", "A"},
         {}},
        {"equal distances keep the contact order",
         [&] {
             a.GetTransform().SetPosition({2, 0, 0});
         },
         {"A", "B"},
         {}},
        {"a layer filter",
         [&] {
             b.SetLayer(3);
             sensor.detectLayers = 1u << 3;
         },
         {"B"},
         {"-A"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        engine.StepFrame();
        EXPECT_EQ(Names(sensor.GetDetectedByDistance()), step.detected);
        EXPECT_EQ(events.Take(), step.events);
    }
}

}  // namespace
