/*
 * Checks how a dropper turns random draws into thrown pickups. SpawnRandom draws a count from one
 * weighted list, then for each throw picks a template from a second list, places a copy at the
 * dropper with a small tilt and gives its body an impulse. Queued draws make a roll predictable
 * and are used up in exactly that order, so a change in the order of drawing breaks these tests.
 * Copies and log lines are counted right after the call, before any frame runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LootFixture.h"
#include "game/loot/Loot_Drop.h"
#include "platform/physics/Rigidbody.h"

namespace sorvi::game {
namespace {

using testing::LootDataTest;

// A dropper at (1, 0, 2) with the given count list; the pickups are the coin (weight 1) and the
// bodiless stone (weight 0, never picked).
std::string Dropper(
    const std::string& name, const std::string& gachaRate,
    const std::string& prefabs = R"([{"value": {"template": "templates/Koin.json"}, "weight": 1},
                                                   {"value": {"template": "templates/Batu.json"}, "weight": 0}])") {
    // Both lists are pasted in as JSON text, so a caller can pass an empty list or other weights
    // without a new scene.
    return R"({"name": ")" + name + R"(", "transform": {"position": [1, 0, 2]},
               "components": [{"class": "Loot_Drop", "_GachaRate": )" +
           gachaRate + R"(, "_prefabsList": )" + prefabs + "}]}";
}

struct CountCase {
    const char* name;
    const char* gachaRate;
    // A position along the summed weights: with weights 1 and 2, a draw of 1 lies past the first
    // entry's share and picks the second.
    double firstDraw;  // the count list's draw
    // Keeps the roll as drawn, even when it is negative and nothing is thrown.
    int32_t data;      // the count rolled
    size_t thrown;
};

class CountLists : public LootDataTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountLists, OneRollThrowsTheCountItPicked) {
    ASSERT_TRUE(Load("[" + Dropper("Goblin", GetParam().gachaRate) + "]"));
    auto* loot = Object("Goblin").GetComponent<Loot_Drop>();
    ASSERT_NE(loot, nullptr);
    // Only the count is queued. The later draws are left to the generator, which cannot change the
    // number of coins because the stone has weight 0.
    engine.GetRandom().QueueDraw(GetParam().firstDraw);
    loot->SpawnRandom();
    EXPECT_EQ(loot->data, GetParam().data);
    EXPECT_EQ(Copies("Koin").size(), GetParam().thrown);
    EXPECT_EQ(engine.GetLog().Count("spawn item"), GetParam().thrown);
}

// A draw of 8 is still inside the single weight of 9, so it picks 2. A roll of -4 stays in data
// but throws nothing, and an empty list counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Loot, CountLists,
    ::testing::Values(CountCase{"OnlyTwoAlwaysThrowsTwo", R"([{"value": 2, "weight": 9}])", 8, 2, 2},
                      CountCase{"ByWeight", R"([{"value": 1, "weight": 1}, {"value": 3, "weight": 2}])", 1, 3,
                                3},
                      CountCase{"ZeroThrowsNothing", R"([{"value": 0, "weight": 1}])", 0, 0, 0},
                      CountCase{"NegativeThrowsNothing", R"([{"value": -4, "weight": 1}])", 0, -4, 0},
                      CountCase{"EmptyListThrowsNothing", "[]", 0, 0, 0}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(LootDataTest, EachThrowStartsAtTheDropperTiltedAndPushedUpTowardsPlusXAndZ) {
    // With equal weights the stone can be picked too, so the queued pick of 0.0 is what selects
    // the coin each time.
    const std::string prefabs = R"([{"value": {"template": "templates/Koin.json"}, "weight": 1},
                                    {"value": {"template": "templates/Batu.json"}, "weight": 1}])";
    ASSERT_TRUE(Load("[" + Dropper("Goblin", R"([{"value": 2, "weight": 1}])", prefabs) + "]"));
    auto* loot = Object("Goblin").GetComponent<Loot_Drop>();
    runtime::Random& random = engine.GetRandom();
    // The count, then per throw the pick and the impulse's x, y and z: two copies of the same template.
    for (double draw : {0.0, 0.0, 1.5, 4.0, 0.5, 0.0, 0.0, 3.0, 2.0}) {
        // In order: 0.0 for the count; 0.0 for the first pick and (1.5, 4.0, 0.5) for its impulse;
        // 0.0 for the second pick and (0.0, 3.0, 2.0) for its impulse.
        random.QueueDraw(draw);
    }
    // The sphere's point is used as the tilt in degrees, so -0.2 around y reads back as 359.8.
    random.QueueInsideUnitSphere({0.5f, -0.2f, 0.1f});
    random.QueueInsideUnitSphere({0.0f, 0.0f, 0.0f});
    loot->SpawnRandom();
    const auto coins = Copies("Koin");
    ASSERT_EQ(coins.size(), 2u);
    // The field holds the template picked last, which the direct SpawnDrop call below uses again.
    EXPECT_EQ(loot->gg.Get()->GetName(), "Koin");
    for (runtime::GameObject* c : coins) {
        EXPECT_EQ(c->GetTransform().GetPosition(), (runtime::Vector3{1.0f, 0.0f, 2.0f}));
    }
    const runtime::Vector3 tilt = coins[0]->GetTransform().GetEulerAngles();
    EXPECT_NEAR(tilt.x, 0.5f, 1e-3f);
    EXPECT_NEAR(tilt.y, 359.8f, 1e-3f);
    EXPECT_NEAR(tilt.z, 0.1f, 1e-3f);
    // Mass 1: the impulse is the velocity.
    EXPECT_EQ(coins[0]->GetComponent<physics::Rigidbody>()->GetVelocity(),
              (runtime::Vector3{1.5f, 4.0f, 0.5f}));
    EXPECT_EQ(coins[1]->GetComponent<physics::Rigidbody>()->GetVelocity(),
              (runtime::Vector3{0.0f, 3.0f, 2.0f}));

    loot->SpawnDrop(loot->gg, {40.0f, -7.0f});  // the position given changes nothing
    EXPECT_EQ(Copies("Koin").at(2)->GetTransform().GetPosition(), (runtime::Vector3{1.0f, 0.0f, 2.0f}));
}

TEST_F(LootDataTest, EveryDrawnThrowStaysInsideItsRanges) {
    ASSERT_TRUE(Load("[" + Dropper("Goblin", R"([{"value": 1, "weight": 1}])") + "]"));
    auto* loot = Object("Goblin").GetComponent<Loot_Drop>();
    // Nothing is queued here, so the forty throws use the generator's own draws.
    for (int i = 0; i < 40; ++i) {
        loot->SpawnRandom();
    }
    for (runtime::GameObject* c : Copies("Koin")) {
        const runtime::Vector3 v = c->GetComponent<physics::Rigidbody>()->GetVelocity();
        EXPECT_TRUE(v.x >= 0.0f && v.x <= 2.0f && v.y >= 3.0f && v.y <= 8.0f && v.z >= 0.0f && v.z <= 2.0f)
            << v.x << " " << v.y << " " << v.z;
        const runtime::Vector3 e = c->GetTransform().GetEulerAngles();
        // Angles read back from 0 to 360, so a small negative tilt appears near 360. Taking the
        // shorter way round turns 359.8 into 0.2 before the comparison.
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_LE(std::min(angle, 360.0f - angle), 1.0f + 1e-3f) << "a tilt of at most 1 degree";
        }
    }
}

TEST_F(LootDataTest, AFailedPickOrATemplateWithoutABodyIsOneLineEach) {
    // Goblin has no template to pick from, and Orc can only pick the one without a body.
    ASSERT_TRUE(Load("[" + Dropper("Goblin", R"([{"value": 1, "weight": 1}])", "[]") + "," +
                     Dropper("Orc", R"([{"value": 1, "weight": 1}])",
                             R"([{"value": {"template": "templates/Batu.json"}, "weight": 1}])") +
                     "]"));
    Object("Goblin").GetComponent<Loot_Drop>()->SpawnRandom();
    errors.Expect({"Goblin (Loot_Drop): SpawnDrop throws nothing: no template was picked"});
    EXPECT_EQ(engine.GetLog().Count("spawn item"), 0u);
    Object("Orc").GetComponent<Loot_Drop>()->SpawnRandom();
    errors.Expect({"Orc (Loot_Drop): SpawnDrop cannot throw Batu: the template has no Rigidbody"});
    EXPECT_EQ(Copies("Batu").size(), 1u) << "placed, not thrown";
    // Orc's copy is placed and logged although it cannot be pushed, while Goblin's failed pick
    // logged no spawn.
    EXPECT_EQ(engine.GetLog().Count("spawn item"), 1u);
}

TEST_F(LootDataTest, DebugKeyThreeMakesEveryDropperRollOnce) {
    ASSERT_TRUE(Load("[" + Dropper("Goblin", R"([{"value": 1, "weight": 1}])") + "," +
                     Dropper("Orc", R"([{"value": 2, "weight": 1}])") + "]"));
    EXPECT_TRUE(engine.GetInput().QueueKeyDown("Alpha3"));
    engine.StepFrame();
    // One coin from Goblin and two from Orc.
    EXPECT_EQ(Copies("Koin").size(), 3u);
    engine.StepFrame();
    EXPECT_EQ(Copies("Koin").size(), 3u) << "once per press";
}

}  // namespace
}  // namespace sorvi::game
