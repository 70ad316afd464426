// Who hears a contact when listeners come, go, are switched off, or the filter changes mid-contact.
#include <functional>

#include "PhysicsTestKit.h"

namespace sorvi::physics::testing {
namespace {

// Hears trigger stays only: an object's other listeners may come and go beside it.
class StayCounter : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "StayCounter";
    void OnTriggerStay(Collider&) override { ++stays; }
    int stays = 0;
};

// A ball held inside a trigger zone: a stay every step from the first on.
class HeldInZoneTest : public PhysicsTest {
protected:
    void SetUp() override {
        zone = &TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
        ball = &Sphere("Ball", {0.0f, 0.0f, 0.0f});
        Body(*ball).useGravity = false;
        engine.RunFrames(3);
    }
    runtime::GameObject* zone = nullptr;
    runtime::GameObject* ball = nullptr;
};

struct ListenerCase {
    const char* name;
    // Changes the zone's listener after the contact began; `log` is a ContactLog added beforehand.
    std::function<void(runtime::Engine&, runtime::GameObject& zone, ContactLog& log)> change;
    bool hearsAfter;  // whether the ContactLog hears the stays that follow
};

class ListenerChangeTest : public HeldInZoneTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ListenerChangeTest, TheZoneHearsTheStaysOfItsLiveListenersOnly) {
    ContactLog& log = Listen(*zone);
    StayCounter& counter = zone->AddComponent<StayCounter>();
    engine.RunFrames(3);
    ASSERT_GT(Count("Zone.TriggerStay:Ball"), 0u);
    const int countedBefore = counter.stays;
    GetParam().change(engine, *zone, log);
    engine.RunFrames(1);  // a destruction takes effect at the end of the frame
    lines.clear();
    engine.RunFrames(5);
    EXPECT_EQ(Count("Zone.TriggerStay:Ball") > 0, GetParam().hearsAfter);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 0u);
    // The listener beside it hears on whatever happened to the other.
    EXPECT_GT(counter.stays, countedBefore + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ListenerChangeTest,
    ::testing::Values(
        ListenerCase{"Kept", [](runtime::Engine&, runtime::GameObject&, ContactLog&) {}, true},
        ListenerCase{"Destroyed",
                     [](runtime::Engine& e, runtime::GameObject&, ContactLog& log) { e.Destroy(log); },
                     false},
        ListenerCase{"Disabled",
                     [](runtime::Engine&, runtime::GameObject&, ContactLog& log) { log.SetEnabled(false); },
                     false},
        ListenerCase{"DisabledAndEnabledAgain",
                     [](runtime::Engine&, runtime::GameObject&, ContactLog& log) {
                         log.SetEnabled(false);
                         log.SetEnabled(true);
                     },
                     true}),
    [](const ::testing::TestParamInfo<ListenerCase>& info) { return std::string(info.param.name); });

TEST_F(HeldInZoneTest, AListenerAddedWhileThePairTouchesHearsStaysAndTheExitButNoEnter) {
    ContactLog& log = Listen(*zone);
    engine.RunFrames(3);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 0u);
    EXPECT_GT(Count("Zone.TriggerStay:Ball"), 0u);
    // Every other listener gone, then one back: the object hears again.
    engine.Destroy(log);
    engine.RunFrames(2);
    lines.clear();
    Listen(*zone);
    engine.RunFrames(2);
    EXPECT_GT(Count("Zone.TriggerStay:Ball"), 0u);
    ball->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    engine.RunFrames(2);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1u);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 0u);
}

TEST_F(HeldInZoneTest, AListenerOnAnObjectSwitchedOffAndOnHearsTheContactBegin) {
    // The ball's collider leaves with its object and joins again as a new contact.
    Listen(*zone);
    ball->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1u);
    lines.clear();
    ball->SetActive(true);
    engine.RunFrames(4);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 1u);
    EXPECT_GT(Count("Zone.TriggerStay:Ball"), 0u);
}

struct FilterCase {
    const char* name;
    std::function<void(PhysicsWorld&, runtime::GameObject& ball)> apart;     // while the ball is inside
    std::function<void(PhysicsWorld&, runtime::GameObject& ball)> together;  // undoes it
};

class FilterChangeTest : public HeldInZoneTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterChangeTest, AFilterChangeEndsOrBeginsTheContactAtTheNextStep) {
    Listen(*zone);
    GetParam().apart(World(), *ball);
    Step();
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1u);
    lines.clear();
    Step(3);
    EXPECT_TRUE(lines.empty());
    GetParam().together(World(), *ball);
    // A collider that joins before that step is filtered by the new answer as well.
    runtime::GameObject& second = Sphere("Second", {1.0f, 0.0f, 0.0f}, 0.2f);
    second.SetLayer(ball->GetLayer());
    Body(second).useGravity = false;
    Step();
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 1u);
    EXPECT_EQ(Count("Zone.TriggerEnter:Second"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FilterChangeTest,
    ::testing::Values(FilterCase{
                          "IgnoreLayerCollision",
                          [](PhysicsWorld& w, runtime::GameObject&) { w.IgnoreLayerCollision(0, 0, true); },
                          [](PhysicsWorld& w, runtime::GameObject&) { w.IgnoreLayerCollision(0, 0, false); }},
                      FilterCase{"SetLayer",
                                 [](PhysicsWorld& w, runtime::GameObject& ball) {
                                     w.IgnoreLayerCollision(0, 4, true);
                                     ball.SetLayer(4);
                                 },
                                 [](PhysicsWorld&, runtime::GameObject& ball) { ball.SetLayer(0); }}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::physics::testing
