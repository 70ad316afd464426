/*
 * Drives a locked door through its whole life: a player's interaction calls BukaPintu, which looks
 * for the key through the statistics hub, takes it, swings two leaves and, half a second after
 * opening, disables the colliders in the doorway. The tests read the result from outside, as leaf
 * angles, collider states, contact pairs, held items and log lines. Time has to be advanced with
 * the engine between the interaction and the later checks, because the swing and the freeing of
 * the doorway are spread over frames. Further cases leave out leaves, a collider or the hub.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GatesFixture.h"
#include "game/dungeon/SistemPintu.h"
#include "platform/inventory/Interactable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

using testing::GatesDataTest;

// A door at the origin whose interactable opens it, with two leaves hinged at x = -2 and 2 and two
// box colliders filling the doorway, and a kinematic trigger probe standing in the doorway, which
// touches both colliders while they block it.
std::string Door(const std::string& leaves = R"([{"object": "Pintu/Kiri"}, {"object": "Pintu/Kanan"}])",
                 const std::string& colliders =
                     R"([{"object": "Pintu/BatasKiri", "component": "BoxCollider"},
                         {"object": "Pintu/BatasKanan", "component": "BoxCollider"}])") {
    // The colliders are 2 wide and centred at x = -1 and 1, so they cover x from -2 to 2 and meet
    // at 0. The probe covers x from -0.5 to 0.5 and so overlaps both, which gives the two contact
    // pairs the swing test expects. Moving or resizing one of these boxes changes that count.
    return R"({"name": "Pintu", "components": [
        {"class": "Interactable", "onInteract": [{"object": "Pintu", "component": "SistemPintu", "method": "BukaPintu"}]},
        {"class": "SistemPintu", "NamaKunci": "Kunci", "Pintu": )" +
           leaves + R"(, "Collider": )" + colliders + R"(}],
      "children": [
        {"name": "Kiri", "transform": {"position": [-2, 0, 0]}},
        {"name": "Kanan", "transform": {"position": [2, 0, 0]}},
        {"name": "BatasKiri", "components": [{"class": "BoxCollider", "center": [-1, 1.5, 0], "size": [2, 3, 0.3]}]},
        {"name": "BatasKanan", "components": [{"class": "BoxCollider", "center": [1, 1.5, 0], "size": [2, 3, 0.3]}]}]},
      {"name": "Probe", "transform": {"position": [0, 1, 0]}, "components": [
        {"class": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"class": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}]})";
}

// Shortcuts for acting on the door of Door() and reading it by child name. They follow component
// pointers without a null check, so the scene must be loaded and the names must match.
class Door_ : public GatesDataTest {
protected:
    // The result tells whether the interaction ran, not whether the door opened: a refusal for
    // want of a key also gives true, and false comes once the interactable is disabled.
    bool Try() { return Object("Pintu").GetComponent<inventory::Interactable>()->Interact(); }
    float Yaw(const char* leaf) {
        const float y = Object(std::string("Pintu/") + leaf).GetTransform().GetLocalEulerAngles().y;
        // The left leaf at -110 degrees reads back as 250, and 250 - 360 gives -110 again, so the
        // sign shows which way a leaf swung.
        return y > 180.0f ? y - 360.0f : y;  // read back in [0, 360)
    }
    bool Blocked(const char* collider) {
        return Object(std::string("Pintu/") + collider).GetComponent<physics::BoxCollider>()->IsEnabled();
    }
    // Counts the pairs of the whole physics world, not just those of the probe, so another object
    // placed in contact would change the numbers expected below.
    size_t Touching() { return engine.GetService<physics::PhysicsWorld>().ContactPairCount(); }
};

TEST_F(Door_, WithoutAKeyEveryTryIsRefusedAndChangesNothing) {
    ASSERT_TRUE(LoadWithHub(Door()));
    Give("Ramuan", 2);
    Give("Kunci Emas", 1);  // a derived key does not open a door of its parent's name
    const size_t from = LogSize();
    // Four tries with 0.25 s after each cover a full second, longer than the half second after
    // which an opened door frees its doorway, so a late effect of a refused try would show too.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Try());
        engine.RunSeconds(0.25f);
    }
    EXPECT_EQ(InfoLines(from), std::vector<std::string>(4, "Pintu Terkunci"));
    // A refusal leaves the interactable enabled, so the player can come back with the key.
    EXPECT_TRUE(Object("Pintu").GetComponent<inventory::Interactable>()->IsEnabled());
    EXPECT_FLOAT_EQ(Yaw("Kiri"), 0.0f);
    EXPECT_FLOAT_EQ(Yaw("Kanan"), 0.0f);
    EXPECT_TRUE(Blocked("BatasKiri") && Blocked("BatasKanan"));
    EXPECT_EQ(Held("Ramuan"), 2);
    EXPECT_EQ(Held("Kunci Emas"), 1);
}

// The number of keys given before the single try. It changes nothing in the outcome, since one key
// and three keys both end at 0.
struct KeysCase {
    const char* name;
    int32_t keys;
};

class DoorKeys : public Door_, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(DoorKeys, OpeningTakesEveryKeyHeldAndClosesTheInteraction) {
    ASSERT_TRUE(LoadWithHub(Door()));
    Give("Kunci", GetParam().keys);
    Give("Ramuan", 2);
    const size_t from = LogSize();
    EXPECT_TRUE(Try());
    EXPECT_EQ(InfoLines(from), std::vector<std::string>{"Buka Kunci"});
    EXPECT_EQ(Held("Kunci"), 0);
    EXPECT_EQ(Held("Ramuan"), 2);
    auto* interaction = Object("Pintu").GetComponent<inventory::Interactable>();
    // The interactable is switched off at once, before any frame runs, so a second try cannot take
    // more keys while the leaves swing.
    EXPECT_FALSE(interaction->IsEnabled());

    // Open for good: the interaction is closed, and another key given later is not taken.
    engine.RunSeconds(1.0f);
    Give("Kunci", 1);
    EXPECT_FALSE(Try());
    EXPECT_EQ(Held("Kunci"), 1);
    EXPECT_EQ(InfoLines(from), std::vector<std::string>{"Buka Kunci"});
}

INSTANTIATE_TEST_SUITE_P(Held, DoorKeys, ::testing::Values(KeysCase{"OneKey", 1}, KeysCase{"ThreeKeys", 3}),
                         [](const ::testing::TestParamInfo<KeysCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Door_, TheDoorwayStaysBlockedWhileTheLeavesSwing) {
    ASSERT_TRUE(LoadWithHub(Door()));
    Give("Kunci", 1);
    // One frame lets the physics world find the contacts. Without it the count of 2, the baseline
    // for the rest of the test, would not be there yet.
    engine.StepFrame();
    EXPECT_EQ(Touching(), 2u);
    ASSERT_TRUE(Try());

    // 30 frames of 1/60 s: the swing (OutBack, so past the end and back) is over, the colliders block.
    float widest = 0.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        engine.StepFrame();
        widest = std::min(widest, Yaw("Kiri"));
        EXPECT_TRUE(Blocked("BatasKiri") && Blocked("BatasKanan")) << "frame " << frame;
        EXPECT_EQ(Touching(), 2u) << "frame " << frame;
        // Frame 15 is 0.25 s after the opening. The bound of 60 out of 110 degrees is loose on
        // purpose of timing: it shows that the leaves move in opposite directions and are well on
        // their way.
        if (frame == 15) {
            EXPECT_LT(Yaw("Kiri"), -60.0f);
            EXPECT_GT(Yaw("Kanan"), 60.0f);
        }
    }
    // Going below -115 shows the overshoot, as the leaf ends at -110. An easing that stops at its
    // end value without passing it would fail here.
    EXPECT_LT(widest, -115.0f);
    EXPECT_NEAR(Yaw("Kiri"), -110.0f, 0.01f);
    EXPECT_NEAR(Yaw("Kanan"), 110.0f, 0.01f);

    // The first frame half a second after the opening frees the doorway.
    engine.StepFrame();
    // Frame 31 ends at about 0.517 s, the first one past 0.5 s. The contact pairs must be gone in
    // the same frame as the colliders, with no further step.
    EXPECT_FALSE(Blocked("BatasKiri"));
    EXPECT_FALSE(Blocked("BatasKanan"));
    EXPECT_EQ(Touching(), 0u);
}

// The leaves and colliders are JSON arrays put into the door's Pintu and Collider fields. The two
// flags tell which leaves must still turn.
struct LeavesCase {
    const char* name;
    const char* leaves;
    const char* colliders;
    std::vector<std::string> errors;
    bool leftSwings;
    bool rightSwings;
};

class DoorDesignerError : public Door_, public ::testing::WithParamInterface<LeavesCase> {};

// One error line naming the door; whatever it has still opens, so a key paid always lets the player
// through.
TEST_P(DoorDesignerError, OneErrorLineAndTheRestGoesOn) {
    ASSERT_TRUE(LoadWithHub(Door(GetParam().leaves, GetParam().colliders)));
    Give("Kunci", 2);
    const size_t from = LogSize();
    EXPECT_TRUE(Try());
    // 0.6 s is past both the swing and the freeing of the doorway, so the states read below are
    // final.
    engine.RunSeconds(0.6f);
    errors.Expect(GetParam().errors);
    EXPECT_EQ(InfoLines(from), std::vector<std::string>{"Buka Kunci"});
    EXPECT_EQ(Held("Kunci"), 0);
    EXPECT_FALSE(Object("Pintu").GetComponent<inventory::Interactable>()->IsEnabled());
    // Just the right collider is checked, because in ColliderNotSet the left one is missing from
    // the list and the door cannot reach it.
    EXPECT_FALSE(Blocked("BatasKanan"));
    // Comparing with exactly 0 works because a leaf that is not swung keeps its starting angle,
    // while a swung one ends near 110 degrees to its side.
    EXPECT_EQ(Yaw("Kiri") != 0.0f, GetParam().leftSwings);
    EXPECT_EQ(Yaw("Kanan") != 0.0f, GetParam().rightSwings);
}

// The same text as the default argument of Door(), needed here because the cases pass both
// arguments.
const char* kBothColliders = R"([{"object": "Pintu/BatasKiri", "component": "BoxCollider"},
                                 {"object": "Pintu/BatasKanan", "component": "BoxCollider"}])";

// The number in the message is the size of the list, not of the leaves that are set: [left, null]
// is reported as holding 2 although leaf 1 is missing. A missing leaf 0 or 1 does not stop the
// other from swinging.
INSTANTIATE_TEST_SUITE_P(
    Door, DoorDesignerError,
    ::testing::Values(
        LeavesCase{
            "OneLeaf",
            R"([{"object": "Pintu/Kiri"}])",
            kBothColliders,
            {"Pintu (SistemPintu): AnimasiPintu swings no leaf 1: a door needs two leaves, set in entries 0 "
             "and 1 of Pintu (it holds 1)"},
            true,
            false},
        LeavesCase{
            "NoLeaves",
            "[]",
            kBothColliders,
            {"Pintu (SistemPintu): AnimasiPintu swings no leaf 0 and 1: a door needs two leaves, set in "
             "entries 0 and 1 of Pintu (it holds 0)"},
            false,
            false},
        LeavesCase{
            "LeafNotSet",
            R"([{"object": "Pintu/Kiri"}, null])",
            kBothColliders,
            {"Pintu (SistemPintu): AnimasiPintu swings no leaf 1: a door needs two leaves, set in entries 0 "
             "and 1 of Pintu (it holds 2)"},
            true,
            false},
        LeavesCase{"ColliderNotSet",
                   R"([{"object": "Pintu/Kiri"}, {"object": "Pintu/Kanan"}])",
                   R"([null, {"object": "Pintu/BatasKanan", "component": "BoxCollider"}])",
                   {"Pintu (SistemPintu): DisablePintu skips Collider entry 0: it is not set"},
                   true,
                   true}),
    [](const ::testing::TestParamInfo<LeavesCase>& info) { return std::string(info.param.name); });

// The interaction itself still runs, so Try gives true, but BukaPintu stops before changing
// anything. The door stays closed and can be tried again.
TEST_F(Door_, WithoutAHubNothingHappens) {
    ASSERT_TRUE(Load("[" + Door() + "]"));
    EXPECT_TRUE(Try());
    engine.RunSeconds(0.6f);
    errors.Expect({"Pintu (SistemPintu): BukaPintu ignored: no CharacterStatsSorviDev is published"});
    EXPECT_TRUE(Object("Pintu").GetComponent<inventory::Interactable>()->IsEnabled());
    EXPECT_TRUE(Blocked("BatasKiri"));
}

}  // namespace
}  // namespace sorvi::game
