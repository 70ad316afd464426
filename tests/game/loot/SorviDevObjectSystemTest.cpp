/*
 * Checks a breakable prop from contact to destruction. A touch by an object with a listed tag
 * costs one hit point, raises the damage event and schedules a knock-back; when no points are left
 * the prop raises the death event, leaves a copy of its template and is destroyed at the end of
 * the frame. Until then it still exists and must ignore further hits. Most tests call the trigger
 * handler directly, several times within one frame; the last one lets physics deliver the
 * contacts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "common/CaseName.h"
#include "common/DataSceneTest.h"
#include "game/loot/SorviDevObjectSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

// Counts the prop's two events.
class Board final : public runtime::Component {
public:
    // The scene's JSON refers to the class by this name.
    static constexpr std::string_view kClassName = "Board";
    int damaged = 0;
    int dead = 0;
    void Damaged() { ++damaged; }
    void Dead() { ++dead; }
};

// A crate in front of a player that faces +x, with its events bound to a board and a coin as what it
// leaves; a sword (tag "Senjata") and the player's body (tag "Player") touch it when a test says so.
class BreakableTest : public sorvi::testing::DataSceneTest {
protected:
    BreakableTest() {
        app::RegisterPackageWithNeeds(registry, "game_loot");
        // The prop's events find these methods by their names, so they must be registered before a
        // scene is loaded.
        registry.Class<Board>().Method("Damaged", &Board::Damaged).Method("Dead", &Board::Dead);
        files["templates/Koin.json"] = R"({"name": "Koin", "tag": "Loot"})";
    }

    // `crate` holds the crate's extra fields ("HP": 3, ...).
    void LoadCrate(const std::string& crate, bool withBody = true, bool withPlayer = true) {
        // The fragment brings its own trailing comma, so leaving it out still gives valid JSON.
        const std::string body = withBody ? R"({"class": "Rigidbody", "useGravity": false},)" : "";
        // Badan carries the tag Player as well, but only when this object exists. Without it Badan
        // becomes Untagged, or the search for a player would still find something.
        const std::string player =
            withPlayer ? R"({"name": "Player", "tag": "Player", "transform": {"euler": [0, 90, 0]}},)" : "";
        ASSERT_TRUE(Load("[" + player + R"(
          {"name": "Board", "components": [{"class": "Board"}]},
          {"name": "Pedang", "tag": "Senjata", "transform": {"position": [0, 0, 20]},
           "components": [{"class": "SphereCollider", "isTrigger": true}]},
          {"name": "Badan", "tag": ")" +
                         std::string(withPlayer ? "Player" : "Untagged") +
                         R"(", "transform": {"position": [0, 0, -20]},
           "components": [{"class": "SphereCollider"}]},
          {"name": "Peti", "tag": "Barrel", "transform": {"position": [4, 0, 0], "euler": [0, 30, 0]},
           "components": [)" +
                         body + R"(
            {"class": "BoxCollider", "isTrigger": true},
            {"class": "SorviDevObjectSystem", )" +
                         crate + R"(, "SpawnObject": {"template": "templates/Koin.json"},
             "OnDamage": [{"object": "Board", "component": "Board", "method": "Damaged"}],
             "OnDead": [{"object": "Board", "component": "Board", "method": "Dead"}]}]}])"))
            << ::testing::PrintToString(problems.Lines());
        peti = Object("Peti").GetComponent<SorviDevObjectSystem>();
        board = Object("Board").GetComponent<Board>();
        // Drops what loading wrote, so LogLines holds only what the test causes.
        engine.GetLog().Clear();
    }

    // Calls the handler without any physics. The sword and the body stand 20 units away, so they
    // cause no contacts of their own.
    void Touch(const std::string& by) { peti->OnTriggerEnter(*Object(by).GetComponent<physics::Collider>()); }

    // The coin template is what carries the tag Loot, so this counts the copies left behind.
    size_t Coins() { return engine.FindObjectsWithTag("Loot").size(); }

    std::vector<std::string> LogLines() {
        std::vector<std::string> out;
        for (const runtime::LogLine& line : engine.GetLog().Lines()) {
            out.push_back(line.text);
        }
        return out;
    }

    // Not owned, and invalid once the frame in which the prop breaks has ended; read its fields
    // before stepping.
    SorviDevObjectSystem* peti = nullptr;
    Board* board = nullptr;
};

struct CountCase {
    const char* name;
    int32_t hp;
    const char* tags;  // TagSenjata, as JSON
    const char* by;    // the object that touches
    // More than one contact tests that a prop already broken, but not yet destroyed, takes no more
    // hits.
    int contacts;      // within one frame
    int32_t hpAfter;
    int damaged;
    int dead;
};

class BreakableCounts : public BreakableTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BreakableCounts, EachCountedContactCostsOneHit) {
    const CountCase& c = GetParam();
    LoadCrate(R"("HP": )" + std::to_string(c.hp) + R"(, "TagSenjata": )" + c.tags);
    for (int i = 0; i < c.contacts; ++i) {
        Touch(c.by);
    }
    // Read before the step below, which destroys a broken prop.
    EXPECT_EQ(peti->HP, c.hpAfter);
    EXPECT_EQ(board->damaged, c.damaged);
    EXPECT_EQ(board->dead, c.dead);
    // A prop breaks at most once, so the expected number of deaths is also the number of copies.
    EXPECT_EQ(Coins(), static_cast<size_t>(c.dead)) << "one copy per break";
    engine.StepFrame();
    EXPECT_EQ(engine.Find("Peti") == nullptr, c.dead == 1) << "gone at the end of the frame";
}

// Each matching entry in the list counts: 3 points with the tag listed twice leave 1 after one
// contact. With 1 point the first entry breaks the prop and the second is skipped, so damage is
// raised once. A prop with 0 points goes to -1 and breaks. The lowest int32_t stays where it is,
// since wrapping round to a large positive count would keep the prop whole.
INSTANTIATE_TEST_SUITE_P(
    Contacts, BreakableCounts,
    ::testing::Values(
        CountCase{"three hits break three hit points", 3, R"(["Senjata"])", "Pedang", 3, 0, 3, 1},
        CountCase{"two hits leave one", 3, R"(["Senjata"])", "Pedang", 2, 1, 2, 0},
        CountCase{"zero hit points break on the first hit", 0, R"(["Senjata"])", "Pedang", 1, -1, 1, 1},
        CountCase{"the lowest count still breaks", std::numeric_limits<int32_t>::min(), R"(["Senjata"])",
                  "Pedang", 1, std::numeric_limits<int32_t>::min(), 1, 1},
        CountCase{"a tag listed twice counts twice", 3, R"(["Senjata", "Senjata"])", "Pedang", 1, 1, 2, 0},
        CountCase{"a tag listed twice breaks two", 2, R"(["Senjata", "Senjata"])", "Pedang", 1, 0, 2, 1},
        CountCase{"a break ends the second count", 1, R"(["Senjata", "Senjata"])", "Pedang", 1, 0, 1, 1},
        CountCase{"any listed tag counts", 3, R"(["Arrow", "Senjata"])", "Pedang", 1, 2, 1, 0},
        CountCase{"other tags change nothing", 3, R"(["Senjata"])", "Badan", 2, 3, 0, 0},
        CountCase{"no tags change nothing", 3, R"([])", "Pedang", 1, 3, 0, 0},
        CountCase{"contacts after the break in its frame do nothing", 1, R"(["Senjata"])", "Pedang", 3, 0, 1,
                  1}),
    [](const auto& info) { return sorvi::testing::CaseName(info.param.name); });

TEST_F(BreakableTest, ACountedContactLogsTheWeaponThenTheProp) {
    LoadCrate(R"("HP": 2, "TagSenjata": ["Senjata"])");
    Touch("Badan");
    EXPECT_TRUE(LogLines().empty()) << "a contact that does not count logs nothing";
    Touch("Pedang");
    Touch("Pedang");
    // The prop had two points, so this third touch comes after the break and adds no lines.
    Touch("Pedang");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Pedang", "Peti", "Pedang", "Peti"}));
}

TEST_F(BreakableTest, TheCopyStandsWhereThePropStood) {
    LoadCrate(R"("HP": 1, "TagSenjata": ["Senjata"])");
    // The broken crate can still be read below because no frame runs after the touch.
    const runtime::Transform& crate = Object("Peti").GetTransform();
    Touch("Pedang");
    const std::vector<runtime::GameObject*> coins = engine.FindObjectsWithTag("Loot");
    ASSERT_EQ(coins.size(), 1u);
    const runtime::Transform& coin = coins[0]->GetTransform();
    EXPECT_NEAR((coin.GetPosition() - crate.GetPosition()).Magnitude(), 0.0f, 1e-5f);
    // The 30 degrees come from the crate's own rotation.
    EXPECT_NEAR(coin.GetEulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(BreakableTest, KenaDamageCalledByAnEventCountsLikeAContact) {
    // With no tags listed no contact can count, so both hits come from the direct calls, and the
    // second finds the prop already broken.
    LoadCrate(R"("HP": 1, "TagSenjata": [])");
    peti->KenaDamage();
    peti->KenaDamage();
    EXPECT_EQ(board->damaged, 1);
    EXPECT_EQ(board->dead, 1);
    EXPECT_EQ(Coins(), 1u);
}

TEST_F(BreakableTest, WithoutSpawnObjectThePropBreaksLeavingNothing) {
    LoadCrate(R"("HP": 1, "TagSenjata": ["Senjata"])");
    // Cleared after loading because LoadCrate always sets a template.
    peti->SpawnObject = nullptr;
    Touch("Pedang");
    EXPECT_EQ(board->dead, 1);
    EXPECT_EQ(Coins(), 0u);
}

// The object must have a Rigidbody.
runtime::Vector3 VelocityOf(runtime::GameObject& o) {
    return o.GetComponent<physics::Rigidbody>()->GetVelocity();
}

TEST_F(BreakableTest, AHitStopsTheBodyThenPushesItTheWayThePlayerFaces) {
    LoadCrate(R"("HP": 5, "KnockEffect": 3, "TagSenjata": ["Senjata"])");
    runtime::GameObject& crate = Object("Peti");
    // The scene's JSON sets neither reference, so the component has found both itself. Player
    // comes before Badan in the scene and is the one found, although both have the tag.
    EXPECT_EQ(peti->rb.Get(), crate.GetComponent<physics::Rigidbody>());
    EXPECT_EQ(peti->Player.Get(), &Object("Player"));
    // The crate starts out moving along z, so both the stop and any leftover speed would show
    // apart from the push along x.
    crate.GetComponent<physics::Rigidbody>()->SetVelocity(runtime::Vector3(0.0f, 0.0f, 2.0f));
    Touch("Pedang");
    EXPECT_NEAR(VelocityOf(crate).Magnitude(), 0.0f, 1e-6f) << "stopped at once";
    engine.RunSeconds(0.04f);
    EXPECT_NEAR(VelocityOf(crate).Magnitude(), 0.0f, 1e-6f) << "not pushed before 0.05 s";
    // The first push would be due at 0.05 s. This hit at 0.04 s moves it to about 0.09 s, and the
    // run below reaches 0.14 s.
    Touch("Pedang");  // a second hit restarts the wait: one push, not two
    engine.RunSeconds(0.1f);
    const runtime::Vector3 v = VelocityOf(crate);
    // KnockEffect 3 along the player's facing gives 3 on x, and the 0 on z shows that the earlier
    // speed of 2 is gone.
    EXPECT_NEAR(v.x, 3.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST_F(BreakableTest, WithoutABodyHitsCountAndNothingIsPushed) {
    LoadCrate(R"("HP": 2, "KnockEffect": 3, "TagSenjata": ["Senjata"])", false);
    EXPECT_FALSE(peti->rb);
    Touch("Pedang");
    Touch("Pedang");
    engine.RunSeconds(0.1f);
    // Only the board is read here, since the prop broke on the second hit and went away while time
    // ran.
    EXPECT_EQ(board->dead, 1);
}

TEST_F(BreakableTest, WithoutAPlayerTheHitCountsAndThePushIsOneErrorLine) {
    LoadCrate(R"("HP": 3, "KnockEffect": 3, "TagSenjata": ["Senjata"])", true, false);
    Touch("Pedang");
    engine.RunSeconds(0.1f);
    // The hit is counted before the push is tried: 3 points become 2 although no player is found.
    EXPECT_EQ(peti->HP, 2);
    errors.Expect({"Peti (SorviDevObjectSystem): no knock-back: there is no object tagged Player"});
}

TEST_F(BreakableTest, TwoWeaponsEnteringInOneStepBreakThePropOnce) {
    LoadCrate(R"("HP": 1, "TagSenjata": ["Senjata"])");
    // The copy keeps the tag Senjata, so both swords count as weapons.
    runtime::GameObject& second = engine.Instantiate(Object("Pedang"));
    for (runtime::GameObject* sword : {&Object("Pedang"), &second}) {
        // A kinematic body stays where it is put instead of falling away from the crate.
        sword->AddComponent<physics::Rigidbody>().isKinematic = true;
        // The crate's own position, so both swords overlap it in the same physics step.
        sword->GetTransform().SetPosition(runtime::Vector3(4.0f, 0.0f, 0.0f));
    }
    engine.RunSeconds(0.05f);
    // The crate has one point, so the second sword's contact must add neither damage nor another
    // coin.
    EXPECT_EQ(board->damaged, 1);
    EXPECT_EQ(board->dead, 1);
    EXPECT_EQ(Coins(), 1u);
    EXPECT_EQ(engine.Find("Peti"), nullptr);
}

}  // namespace
}  // namespace sorvi::game
