/*
 * Puts a range sensor on an object at the origin of a small engine, places objects around it,
 * steps frames and compares the list by distance and the recorded events with expected names.
 * Detections are renewed by the pulse inside a frame, so a change to an object, the filter or the
 * reach is followed by a step before it is checked. The recorder keeps its lines until they are
 * taken, so tests empty it first when they care only about what comes later. Disabling is the
 * exception to the pulse rule: it clears the detections at once.
 */
#include "common/ErrorLines.h"
#include "platform/sensor/RangeSensor.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/sensor/SensorProbe.h"
#include "platform/sensor/SensorReflection.h"

namespace {

using sorvi::runtime::Component;
using sorvi::runtime::Engine;
using sorvi::runtime::GameObject;
using sorvi::runtime::Vector3;
using sorvi::sensor::RangeSensor;
using sorvi::testing::Names;
using sorvi::testing::SensorEvents;
using Strings = std::vector<std::string>;

class RangeSensorTest : public ::testing::Test {
protected:
    RangeSensorTest() : sensor(engine.CreateObject("Player").AddComponent<RangeSensor>()) {
        sorvi::sensor::RegisterSensor(
            engine.GetService<sorvi::reflect::Registry>());  // copies go through the fields
        // Attached before any frame runs, so the very first pulse is recorded too.
        events.Attach(sensor);
    }

    // The defaults suit a sensor with no filter: tests name a tag or layer only where it matters.
    // The reference is good only while the object lives; the engine frees it some time after
    // Destroy.
    GameObject& Place(const std::string& name, Vector3 at, const std::string& tag = "Enemy", int layer = 0) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.SetTag(tag);
        o.SetLayer(layer);
        return o;
    }

    // Must stay the first member: errors and sensor are initialised from it, and members are built
    // in the order they are declared.
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    RangeSensor& sensor;
    SensorEvents events;
};

TEST_F(RangeSensorTest, DetectsWithinReachNearestFirst) {
    // Off the origin, so distances must be taken from the sensor: Near 1, Mid 2, Far 3, Edge 4,
    // Outside about 4.1. Far is created first, so creation order cannot pass for distance order.
    sensor.GetTransform().SetPosition({10, 0, 0});
    Place("Far", {13, 0, 0});
    Place("Near", {10, 1, 0});
    Place("Mid", {10, 0, -2});
    Place("Edge", {10, 0, 4});  // exactly at the reach counts
    Place("Outside", {14.1f, 0, 0});
    engine.StepFrame();
    EXPECT_EQ(Names(sensor.GetDetectedByDistance()), (Strings{"Near", "Mid", "Far", "Edge"}));
    EXPECT_EQ(sensor.GetNearest()->GetName(), "Near");
    EXPECT_EQ(sensor.DetectedCount(), 4u);
    EXPECT_EQ(events.Take(), (Strings{"+Near", "+Mid", "+Far", "+Edge"}));

    // Mid lies exactly 2 away and stays. The lost ones are reported in their old order by
    // distance, Far (3) before Edge (4).
    sensor.SetRange(2.0f);
    engine.StepFrame();
    EXPECT_EQ(Names(sensor.GetDetectedByDistance()), (Strings{"Near", "Mid"}));
    EXPECT_EQ(events.Take(), (Strings{"-Far", "-Edge"}));
}

TEST_F(RangeSensorTest, OrderFollowsMovementWithoutEvents) {
    GameObject& a = Place("A", {1, 0, 0});
    Place("B", {2, 0, 0});
    Place("C", {2, 0, 0});  // equal distances keep creation order
    engine.StepFrame();
    events.Take();
    EXPECT_EQ(Names(sensor.GetDetectedByDistance()), (Strings{"A", "B", "C"}));
    // A goes from distance 1 to 3, past the pair at 2. The order changes but the set does not, so
    // no event is due.
    a.GetTransform().SetPosition({3, 0, 0});
    engine.StepFrame();
    EXPECT_EQ(Names(sensor.GetDetectedByDistance()), (Strings{"B", "C", "A"}));
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(RangeSensorTest, NearestWithTag) {
    Place("EnemyFar", {3, 0, 0});
    Place("PlayerMid", {2, 0, 0}, "Player");
    Place("EnemyNear", {1, 0, 0});
    Place("PlayerFar", {3.5f, 0, 0}, "Player");
    engine.StepFrame();
    // Stops the test here on null, since the next line dereferences the result.
    ASSERT_NE(sensor.GetNearestWithTag("Player"), nullptr);
    EXPECT_EQ(sensor.GetNearestWithTag("Player")->GetName(), "PlayerMid");
    EXPECT_EQ(sensor.GetNearestWithTag("Enemy")->GetName(), "EnemyNear");
    EXPECT_EQ(sensor.GetNearestWithTag("Water"), nullptr);
    // Tags match by exact case: two detected objects carry "Player", none carries "player".
    EXPECT_EQ(sensor.GetNearestWithTag("player"), nullptr);
}

TEST_F(RangeSensorTest, FilterByTagAndLayer) {
    // No tags means any tag passes, and one match among several is enough. In layers, bit n lets
    // layer n through.
    struct Case {
        Strings tags;
        uint32_t layers;
        Strings expected;
    };
    // Third case: 1 << 3 passes layer 3 alone, so of the two enemies only C remains, and "Barrel"
    // matching nothing does no harm. Fourth case: bits 0 and 5 pass A and B and leave out C on
    // layer 3.
    const std::array<Case, 4> cases{{
        {{}, 0xFFFFFFFFu, {"A", "B", "C"}},
        {{"Enemy"}, 0xFFFFFFFFu, {"A", "C"}},
        {{"Enemy", "Barrel"}, 1u << 3, {"C"}},
        {{}, (1u << 0) | (1u << 5), {"A", "B"}},
    }};
    Place("A", {1, 0, 0}, "Enemy", 0);
    Place("B", {2, 0, 0}, "Player", 5);
    Place("C", {3, 0, 0}, "Enemy", 3);
    for (const Case& c : cases) {
        // The fields are written directly, with no call to tell the sensor; the next pulse must
        // pick them up.
        sensor.detectTags = c.tags;
        sensor.detectLayers = c.layers;
        engine.StepFrame();
        EXPECT_EQ(Names(sensor.GetDetectedByDistance()), c.expected);
    }
}

TEST_F(RangeSensorTest, EventsOnEntryAndExitOnly) {
    GameObject& walker = Place("Walker", {10, 0, 0});
    engine.StepFrame();
    EXPECT_TRUE(events.Take().empty());
    walker.GetTransform().SetPosition({3, 0, 0});
    engine.StepFrame();
    EXPECT_EQ(events.Take(), Strings{"+Walker"});
    walker.GetTransform().SetPosition({2, 0, 0});  // moving inside raises nothing
    engine.RunFrames(3);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_TRUE(sensor.IsDetected(walker));
    walker.GetTransform().SetPosition({0, 0, 5});
    engine.StepFrame();
    EXPECT_EQ(events.Take(), Strings{"-Walker"});
    EXPECT_FALSE(sensor.IsDetected(walker));
    EXPECT_FALSE(sensor.HasDetections());
}

TEST_F(RangeSensorTest, InactiveAndDestroyedObjectsAreLost) {
    GameObject& sleeper = Place("Sleeper", {1, 0, 0});
    GameObject& doomed = Place("Doomed", {2, 0, 0});
    GameObject& vanishing = Place("Vanishing", {3, 0, 0});
    engine.StepFrame();
    events.Take();

    sleeper.SetActive(false);
    engine.Destroy(doomed);  // marked: lost in the next pulse while it still exists
    engine.StepFrame();
    EXPECT_EQ(events.Take(), (Strings{"-Sleeper", "-Doomed"}));

    // Destroyed after this frame's pulse: the object is gone by the next one.
    class LateDestroyer final : public Component {
    public:
        explicit LateDestroyer(GameObject& t) : target(&t) {}
        void LateUpdate() override {
            // Clearing the target makes this happen once and keeps later frames from touching a
            // freed object.
            if (target) {
                GetEngine().Destroy(*target);
                target = nullptr;
            }
        }
        GameObject* target;
    };
    // At distance 100 the destroyer itself is out of reach and adds no event.
    Place("Destroyer", {100, 0, 0}).AddComponent<LateDestroyer>(vanishing);
    // The pulse still finds Vanishing; LateUpdate destroys it afterwards, so this frame reports
    // nothing.
    engine.StepFrame();
    EXPECT_TRUE(events.Take().empty());
    // A new object may take the freed address; it must still count as new.
    Place("Newcomer", {1, 0, 0});
    engine.StepFrame();
    // The lost object no longer exists, so the handler gets null and the recorder writes
    // "-destroyed" in place of a name.
    EXPECT_EQ(events.Take(), (Strings{"-destroyed", "+Newcomer"}));
    EXPECT_EQ(Names(sensor.GetDetectedByDistance()), Strings{"Newcomer"});
}

TEST_F(RangeSensorTest, NeverDetectsItsOwnTree) {
    GameObject& child = engine.CreateObject("Weapon", &sensor.GetTransform());
    // Only 0.5 away, well within reach, so being a child of the sensor is what keeps it out. Kept
    // stays at the origin and is found at distance 0.
    child.GetTransform().SetLocalPosition({0.5f, 0, 0});
    engine.CreateObject("Kept");
    engine.StepFrame();
    EXPECT_EQ(Names(sensor.GetDetectedByDistance()), Strings{"Kept"});
}

TEST_F(RangeSensorTest, SeesObjectsKeptAliveAcrossLoads) {
    GameObject& kept = Place("Kept", {1, 0, 0});
    // Moves the object out of the loaded scene into the kept-alive one, which the sensor has to
    // search as well.
    engine.DontDestroyOnLoad(kept);
    engine.StepFrame();
    EXPECT_TRUE(sensor.IsDetected(kept));
}

// Components created before the sensor still read this frame's detections in their Update.
TEST_F(RangeSensorTest, PulsesBeforeOrdinaryUpdates) {
    class Reader final : public Component {
    public:
        explicit Reader(RangeSensor& s) : sensor(&s) {}
        void Update() override { seen = sensor->DetectedCount(); }
        RangeSensor* sensor;
        // A value no count here can reach, so an Update that never ran cannot look like a result.
        size_t seen = 99;
    };
    // The fixture's engine already holds a sensor made before anything else; a fresh one lets the
    // reader's object come first.
    Engine fresh;
    GameObject& readerObject = fresh.CreateObject("Reader");
    auto& s = fresh.CreateObject("Sensor").AddComponent<RangeSensor>();
    auto& reader = readerObject.AddComponent<Reader>(s);
    fresh.CreateObject("Target");
    fresh.StepFrame();
    EXPECT_EQ(reader.seen, 2u);  // the reader's own object and the target
}

// Handlers see the detections after the change, and a disabled sensor forgets without events.
TEST_F(RangeSensorTest, HandlersSeeTheNewStateAndDisableForgets) {
    GameObject& a = Place("A", {1, 0, 0});
    bool seenInside = false;
    // True only if the detection list is already updated when the handlers run.
    sensor.onDetected.push_back([&](GameObject& o) { seenInside = sensor.IsDetected(o) && &o == &a; });
    engine.StepFrame();
    EXPECT_TRUE(seenInside);
    events.Take();
    sensor.SetEnabled(false);
    // Checked before any step: disabling must clear the list itself, not wait for a pulse.
    EXPECT_FALSE(sensor.HasDetections());
    engine.StepFrame();
    EXPECT_TRUE(events.Take().empty());
    sensor.SetEnabled(true);
    engine.StepFrame();
    // A never moved, but the sensor forgot it, so it counts as newly detected.
    EXPECT_EQ(events.Take(), Strings{"+A"});
}

TEST_F(RangeSensorTest, NegativeReachDetectsNothing) {
    Place("A", {0, 0, 0});
    // A sits at distance 0. Comparing squares alone would let it in, as 0 is below (-1) * (-1) =
    // 1, so the sign of the reach has to be checked too.
    sensor.range = -1.0f;
    engine.StepFrame();
    EXPECT_FALSE(sensor.HasDetections());
}

TEST_F(RangeSensorTest, CopiesTakeDesignerValuesOnly) {
    Place("A", {1, 0, 0});
    sensor.range = 7.0f;
    sensor.detectTags = {"Enemy"};
    engine.StepFrame();
    GameObject& copy = engine.Instantiate(sensor.GetGameObject());
    auto* copied = copy.GetComponent<RangeSensor>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->range, 7.0f);
    EXPECT_EQ(copied->detectTags, Strings{"Enemy"});
    // The original has A in its list and the recorder among its handlers; the copy gets neither
    // and starts empty until its own pulse.
    EXPECT_FALSE(copied->HasDetections());
    EXPECT_TRUE(copied->onDetected.empty());
}

// A sensor that names tags takes its candidates from the tag index and reads them again only when the
// index changed: each change below must show in the very next pulse.
TEST_F(RangeSensorTest, ANamedTagFollowsRetagsNewObjectsEditedTagsAndLoads) {
    engine.GetScenes().SetBuildList(
        {{"Next", [](sorvi::runtime::Scene& s) { s.CreateObject("Fresh").SetTag("Prop"); }}});
    // The last step loads another scene, and the sensor has to survive that to report what it
    // lost.
    engine.DontDestroyOnLoad(sensor.GetGameObject());
    sensor.detectTags = {"Enemy"};
    GameObject& a = Place("A", {1, 0, 0});
    GameObject& b = Place("B", {2, 0, 0}, "Ally");
    struct Step {
        const char* change;
        std::function<void()> apply;
        Strings detected;
        Strings events;
    };
    // The steps share one scene and build on each other, so their order matters. A, retagged
    // "Prop" in the fourth, is what the edited tag finds in the sixth, while C (0.5) and B (2) are
    // lost in that order. After the load A no longer exists, hence "-destroyed", and Fresh carries
    // the same "Prop" tag.
    const std::vector<Step> steps{
        {"first pulse", [] {}, {"A"}, {"+A"}},
        {"nothing changed", [] {}, {"A"}, {}},
        {"one retagged in", [&] { b.SetTag("Enemy"); }, {"A", "B"}, {"+B"}},
        {"one retagged out", [&] { a.SetTag("Prop"); }, {"B"}, {"-A"}},
        {"a new object",
         [&] {
             Place("C", {0.5f, 0, 0});
         },
         {"C", "B"},
         {"+C"}},
        {"the tag edited in place", [&] { sensor.detectTags[0] = "Prop"; }, {"A"}, {"-C", "-B", "+A"}},
        {"another scene loaded",
         [&] { engine.GetScenes().LoadScene("Next"); },
         {"Fresh"},
         {"-destroyed", "+Fresh"}},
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
