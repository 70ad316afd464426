// Swings through the real physics: hit boxes are trigger colliders under a kinematic fighter, the
// targets static colliders. The copy rule marks each copy with a "c" in damageType, so a record shows
// how many stages copied it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "HitTarget.h"
#include "common/ErrorLines.h"
#include "platform/controller/DamageReceiver.h"
#include "platform/controller/DamageRules.h"
#include "platform/controller/Damageable.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/runtime/Engine.h"

namespace sorvi::controller {
namespace {

using runtime::GameObject;
using runtime::Vector3;

using Target = testing::HitTarget;

// Drives attacks through the engine's clock and physics and checks who is hit, when, how often and
// with what record. The fixture builds a fighter at the origin with a manager and a sword; tests
// place targets inside or outside the blade's box, start an attack and run the engine past chosen
// moments of the swing. Hits arrive in each target's own list, while the shared copies counter and
// the letters added to damageType show how many times a record was copied on its way. A last,
// separate group checks the hit box's percentage arithmetic without a swing.
class MeleeSwingTest : public ::testing::Test {
protected:
    MeleeSwingTest() {
        // Each copy adds one to the counter and one letter to the text. A record that reads "cc"
        // was thus copied twice, and the counter also reveals copies made for hits that never
        // arrived.
        engine.GetService<DamageRules>().SetCopyRule([this](const DamageRecord& source) {
            ++copies;
            DamageRecord copy = source;
            copy.damageType += "c";
            return copy;
        });
        fighter = &engine.CreateObject("Fighter");
        // Kinematic, so the simulation does not push the fighter or let it fall, and the reach
        // worked out for the blade stays true during a test.
        fighter->AddComponent<physics::Rigidbody>().isKinematic = true;
        manager = &fighter->AddComponent<MeleeManager>();
        // The blade reaches from z 0.5 to 2.5 in front of the fighter, 3 wide.
        sword = &Weapon("Sword", {{"Blade", {0, 0, 1.5f}, {3, 1, 2}}});
        manager->SetRightWeapon(sword);
    }

    // One hit box to build: the position is relative to the weapon, the size is the full extent
    // and not half of it.
    struct Box {
        const char* name;
        Vector3 position;
        Vector3 size;
    };

    // Builds a weapon below the fighter with one trigger box per entry. The weapon object stays at
    // the fighter's origin, so a box position can be read as an offset from the fighter.
    MeleeWeapon& Weapon(const char* name, const std::vector<Box>& boxes) {
        GameObject& weapon = engine.CreateObject(name, &fighter->GetTransform());
        for (const Box& b : boxes) {
            GameObject& o = engine.CreateObject(b.name, &weapon.GetTransform());
            o.GetTransform().SetLocalPosition(b.position);
            auto& collider = o.AddComponent<physics::BoxCollider>();
            collider.isTrigger = true;
            collider.size = b.size;
            o.AddComponent<HitBox>();
        }
        // Added after its boxes on purpose: no list is assigned, so the weapon has to find them
        // below itself, and some tests read sword->hitBoxes before any frame has run.
        MeleeWeapon& w = weapon.AddComponent<MeleeWeapon>();
        w.damage.damageValue = 40;
        return w;
    }

    // A solid box without a Rigidbody, reaching 0.25 to each side of its position. It takes no
    // damage by itself; Enemy adds the component that records hits.
    GameObject& Body(const char* name, Vector3 position, const char* tag = "Enemy") {
        GameObject& o = engine.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(position);
        o.AddComponent<physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        return o;
    }

    Target& Enemy(const char* name, Vector3 position, const char* tag = "Enemy") {
        return Body(name, position, tag).AddComponent<Target>();
    }

    // One whole swing: the window opens at 0.1 s, closes at 0.4 s, the fighter is free at 0.6 s.
    void Swing() {
        // A failed ASSERT leaves only this helper, and the calling test carries on with its own
        // checks.
        ASSERT_TRUE(manager->Attack());
        // Past the 0.6 s at which the fighter is free again, so a test can call Swing repeatedly.
        engine.RunSeconds(0.7f);
        ASSERT_FALSE(manager->IsAttacking());
    }

    runtime::Engine engine;
    // Must stay below engine: members are built in declaration order, and this one takes the
    // engine's log.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    int copies = 0;
    // These three point at objects created in and held by the engine, so nothing here deletes
    // them.
    GameObject* fighter = nullptr;
    MeleeManager* manager = nullptr;
    MeleeWeapon* sword = nullptr;
};

TEST_F(MeleeSwingTest, OneSwingHitsEachTargetOnceWithTheLandingAndTheAppliedCopy) {
    // Two hit boxes both overlap the orc; only the blade reaches the goblin.
    GameObject& tip = engine.CreateObject("Tip", &sword->GetTransform());
    tip.GetTransform().SetLocalPosition({-0.5f, 0, 1.5f});
    auto& tipCollider = tip.AddComponent<physics::BoxCollider>();
    tipCollider.isTrigger = true;
    tipCollider.size = {1, 1, 1};
    tip.AddComponent<HitBox>();
    Target& orc = Enemy("Orc", {-0.5f, 0, 1.5f});
    Target& goblin = Enemy("Goblin", {1.2f, 0, 1.0f});
    // Lets the overlaps begin before the attack. The swing below must therefore also hit targets
    // that were already inside the boxes when the window opened, not just those that enter later.
    engine.RunFrames(3);
    EXPECT_TRUE(orc.hits.empty()) << "no swing, no hit";

    Swing();
    ASSERT_EQ(orc.hits.size(), 1u);
    ASSERT_EQ(goblin.hits.size(), 1u);
    // Two targets times two copies. The orc's second overlapping box adds none, so a repeated
    // contact is turned away before its record is copied.
    EXPECT_EQ(copies, 4);
    for (Target* t : {&orc, &goblin}) {
        const DamageRecord& hit = t->hits.front();
        EXPECT_EQ(hit.damageType, "cc");
        EXPECT_EQ(hit.damageValue, 40);
        EXPECT_EQ(hit.sender.Get(), &fighter->GetTransform());
        EXPECT_EQ(hit.receiver.Get(), &t->GetTransform());
        EXPECT_EQ(hit.hitPosition, t->GetTransform().GetPosition());
    }

    Swing();  // a new swing hits again
    EXPECT_EQ(orc.hits.size(), 2u);
    EXPECT_EQ(goblin.hits.size(), 2u);
}

// Walks through one swing in steps, with running totals of 0.08, 0.13, 0.43, 0.53 and 0.63 s.
// These fall before the opening at 0.1, inside the window, after the closing at 0.4, still within
// the swing, and after its end at 0.6.
TEST_F(MeleeSwingTest, HitsOnlyWhileTheWindowIsOpen) {
    Target& orc = Enemy("Orc", {0, 0, 1.5f});
    engine.RunFrames(2);
    ASSERT_TRUE(manager->Attack());
    // A second attack during a swing is refused, not queued.
    EXPECT_FALSE(manager->Attack()) << "busy with the swing";
    engine.RunSeconds(0.08f);
    EXPECT_FALSE(sword->IsHitWindowOpen());
    EXPECT_TRUE(orc.hits.empty());
    engine.RunSeconds(0.05f);
    EXPECT_TRUE(sword->IsHitWindowOpen());
    EXPECT_EQ(orc.hits.size(), 1u);

    // A goblin stepping in after the window closed is not hit by this swing.
    engine.RunSeconds(0.3f);
    EXPECT_FALSE(sword->IsHitWindowOpen());
    // The window and the attack end separately: between 0.4 and 0.6 s the fighter hits nothing but
    // cannot start a new swing either.
    EXPECT_TRUE(manager->IsAttacking());
    Target& goblin = Enemy("Goblin", {1.0f, 0, 1.5f});
    engine.RunSeconds(0.1f);
    EXPECT_TRUE(goblin.hits.empty());
    engine.RunSeconds(0.1f);
    EXPECT_FALSE(manager->IsAttacking());
    EXPECT_TRUE(manager->Attack());
}

TEST_F(MeleeSwingTest, HitBoxPercentageScalesTheAppliedCopy) {
    // The percentage belongs to the hit box, so two boxes of one weapon can deal different damage
    // from the same weapon record.
    sword->hitBoxes.front()->damagePercentage = 45;
    Target& orc = Enemy("Orc", {0, 0, 1.5f});
    Swing();
    ASSERT_EQ(orc.hits.size(), 1u);
    EXPECT_EQ(orc.hits.front().damageValue, 18);  // 40 × 45 / 100 = 18.0
    EXPECT_EQ(sword->damage.damageValue, 40) << "the weapon's record is never changed";
}

// Both targets stand within the blade's reach on either side, so only the tag can explain why one
// is spared.
TEST_F(MeleeSwingTest, TargetTagsChooseWhatMayBeHit) {
    manager->targetTags = {"Enemy"};
    Target& orc = Enemy("Orc", {-0.8f, 0, 1.5f});
    Target& villager = Enemy("Villager", {0.8f, 0, 1.5f}, "Untagged");
    Swing();
    EXPECT_EQ(orc.hits.size(), 1u);
    EXPECT_TRUE(villager.hits.empty());
}

// Hits on body parts count for the troll that owns them. Its own box starts at z 3.75, beyond the
// blade's end at 2.5, so the damage can come only through the head and the arm.
TEST_F(MeleeSwingTest, BodyPartsForwardOneMoreCopyAndTheOwnerCountsOnce) {
    Target& troll = Enemy("Troll", {0, 0, 4.0f});  // out of reach itself
    for (const auto& [name, x] : {std::pair{"Head", -0.8f}, std::pair{"Arm", 0.8f}}) {
        GameObject& part = engine.CreateObject(name, &troll.GetTransform());
        // A world position, although the part is already a child of the troll. Set as a local
        // position, the same numbers would put it at z 5.5, out of reach.
        part.GetTransform().SetPosition({x, 0, 1.5f});
        part.AddComponent<physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        part.AddComponent<DamageReceiver>();
    }
    Swing();
    // Two parts are touched but one hit arrives: the claim is made for the owner, not for the
    // part. Forwarding adds a third copy to the usual two, and the second part adds none, hence
    // three in all.
    ASSERT_EQ(troll.hits.size(), 1u);
    EXPECT_EQ(troll.hits.front().damageType, "ccc");
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(troll.hits.front().receiver.Get(), &troll.GetTransform());
}

TEST_F(MeleeSwingTest, NeverHitsTheFighterItself) {
    // The fighter takes hits too; its own body part sits inside its blade.
    Target& self = fighter->AddComponent<Target>();
    GameObject& shield = engine.CreateObject("Shield", &fighter->GetTransform());
    shield.GetTransform().SetLocalPosition({0, 0, 1.5f});
    auto& shieldCollider = shield.AddComponent<physics::BoxCollider>();
    shield.AddComponent<DamageReceiver>();
    ASSERT_TRUE(manager->Attack());
    engine.RunSeconds(0.2f);
    ASSERT_TRUE(sword->IsHitWindowOpen());
    // Hands the contact over directly, so the refusal is tested in the hit box itself, whether or
    // not physics reports contacts between parts of one fighter.
    sword->hitBoxes.front()->OnTriggerEnter(shieldCollider);
    EXPECT_TRUE(self.hits.empty());
    // The same rule asked of the manager: the fighter can never be claimed as a target of its own
    // swing.
    EXPECT_FALSE(manager->ClaimTarget(self, *fighter));
}

// An empty right hand falls back to the unarmed weapon. The sword remains a child of the fighter
// here, but while it is not held its blade must not hit.
TEST_F(MeleeSwingTest, UnarmedFistsSwingWhileTheRightHandIsEmpty) {
    MeleeWeapon& fists = Weapon("Fists", {{"Knuckles", {0, 0, 0.8f}, {1, 1, 1}}});
    fists.damage.damageValue = 5;
    manager->unarmed = &fists;
    manager->SetRightWeapon(nullptr);
    EXPECT_EQ(manager->CurrentWeapon(), &fists);
    Target& orc = Enemy("Orc", {0, 0, 1.0f});  // inside both the fists' and the sword's reach

    Swing();
    ASSERT_EQ(orc.hits.size(), 1u);
    EXPECT_EQ(orc.hits.back().damageValue, 5);

    // Arming mid-window closes the fists' window and opens the sword's for the rest of the swing;
    // the orc, already hit in this swing, is not hit again.
    ASSERT_TRUE(manager->Attack());
    // The total is 0.05 s here, before the window, and 0.15 s after the next run, inside it.
    engine.RunSeconds(0.05f);
    EXPECT_FALSE(fists.IsHitWindowOpen());
    engine.RunSeconds(0.1f);
    EXPECT_TRUE(fists.IsHitWindowOpen());
    EXPECT_EQ(orc.hits.size(), 2u);
    // The claims belong to the swing and not to the weapon, so changing weapons halfway gives no
    // second hit on the same target.
    manager->SetRightWeapon(sword);
    EXPECT_FALSE(fists.IsHitWindowOpen());
    EXPECT_TRUE(sword->IsHitWindowOpen());
    engine.RunSeconds(0.6f);
    EXPECT_EQ(orc.hits.size(), 2u);
    EXPECT_FALSE(sword->IsHitWindowOpen());

    Swing();
    EXPECT_EQ(orc.hits.back().damageValue, 40);
}

// One attack opens the windows of both hands. The dagger's box spans x -3.5 to -2.5 and the blade
// ends at -1.5, so each target can be reached by just one weapon and the damage shows which.
TEST_F(MeleeSwingTest, LeftWeaponSwingsBesideTheRight) {
    MeleeWeapon& dagger = Weapon("Dagger", {{"Edge", {-3, 0, 1}, {1, 1, 1}}});
    dagger.damage.damageValue = 7;
    manager->SetLeftWeapon(&dagger);
    Target& orc = Enemy("Orc", {0, 0, 1.5f});
    Target& bat = Enemy("Bat", {-3, 0, 1});
    Swing();
    ASSERT_EQ(orc.hits.size(), 1u);
    ASSERT_EQ(bat.hits.size(), 1u);
    EXPECT_EQ(bat.hits.front().damageValue, 7);
}

// The attack animation is optional: the manager plays its attackState when the animator has such a
// state, and otherwise the swing runs the same without it.
TEST_F(MeleeSwingTest, PlaysTheAttackStateOnlyWhenTheAnimatorHasIt) {
    auto definition = std::make_shared<render::AnimatorDefinition>();
    definition->name = "Fighter";
    for (const auto& [name, length, loop] :
         {std::tuple{"Idle", 1.0f, true}, std::tuple{"Attack", 0.6f, false}}) {
        render::AnimatorStateDefinition state;
        state.name = name;
        state.clipName = name;
        state.clipLength = length;
        state.loop = loop;
        definition->states.push_back(state);
    }
    // The animator sits on a child of the fighter, so the manager has to find it below its own
    // object.
    GameObject& model = engine.CreateObject("Model", &fighter->GetTransform());
    auto& animator = model.AddComponent<render::Animator>(definition);
    // Lets the animator enter its first state, so the later change to Attack is known to come from
    // the swing.
    engine.StepFrame();
    ASSERT_EQ(animator.CurrentStateName(), "Idle");
    Swing();
    // Still Attack after 0.7 s, though the clip lasts 0.6 s: it does not loop, and the definition
    // holds no transition back to Idle.
    EXPECT_EQ(animator.CurrentStateName(), "Attack");

    animator.Play("Idle");
    manager->attackState = "Slash";
    // Counts all log lines, not just errors, so even a notice about the missing state would fail
    // the test.
    const size_t lines = engine.GetLog().Lines().size();
    Swing();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(engine.GetLog().Lines().size(), lines) << "a missing state is not an error";
}

TEST_F(MeleeSwingTest, APlayerPaysStaminaAndCannotAttackWithLess) {
    auto& motor = fighter->AddComponent<PlayerMotor>();
    // Without recovery the amounts stay exact: 15 - 10 leaves 5, which is less than the next cost
    // of 10. The refused attack must then take nothing.
    motor.staminaRecovery = 0.0f;
    motor.currentStamina = 15.0f;
    manager->attackStaminaCost = 10.0f;
    Swing();
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 5.0f);
    EXPECT_FALSE(manager->Attack());
    EXPECT_FALSE(manager->IsAttacking());
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 5.0f);
}

// Disabling the manager halfway must not leave a weapon open or the fighter busy. The orc moves
// into reach at 0.2 s, when an undisturbed window would have stayed open until 0.4 s, so a window
// left open would hit it.
TEST_F(MeleeSwingTest, DisablingMidSwingClosesTheWindowAndFreesTheFighter) {
    Target& orc = Enemy("Orc", {0, 0, 4.0f});
    ASSERT_TRUE(manager->Attack());
    engine.RunSeconds(0.2f);
    ASSERT_TRUE(sword->IsHitWindowOpen());
    manager->SetEnabled(false);
    EXPECT_FALSE(sword->IsHitWindowOpen());
    EXPECT_FALSE(manager->IsAttacking());
    orc.GetTransform().SetPosition({0, 0, 1.5f});
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(orc.hits.empty());
    manager->SetEnabled(true);
    // Enabling again does not resume the old swing; a fresh attack must start and hit as usual.
    Swing();
    EXPECT_EQ(orc.hits.size(), 1u);
}

// Each time is raised to at least the one before it: start 0.3, end 0.1 raised to 0.3, duration
// 0.2 raised to 0.3. The window then has no length, so even an orc standing in the blade is not
// hit.
TEST_F(MeleeSwingTest, TimingsOutOfOrderAreReportedAndPutInOrder) {
    manager->hitWindowStart = 0.3f;
    manager->hitWindowEnd = 0.1f;  // before the start: the window closes as it opens
    manager->attackDuration = 0.2f;
    Target& orc = Enemy("Orc", {0, 0, 1.5f});
    ASSERT_TRUE(manager->Attack());
    EXPECT_TRUE(
        engine.GetLog().Contains("Fighter (MeleeManager): hitWindowStart 0.3, hitWindowEnd 0.1, "
                                 "attackDuration 0.2 are not in the order 0 "
                                 "<= start <= end <= duration; using 0.3, 0.3, 0.3"));
    // At 0.25 s the duration as written, 0.2, would be over but the corrected 0.3 is not; at 0.35
    // s both are.
    engine.RunSeconds(0.25f);
    EXPECT_TRUE(manager->IsAttacking());
    engine.RunSeconds(0.1f);
    EXPECT_FALSE(manager->IsAttacking());
    EXPECT_TRUE(orc.hits.empty());
    errors.Expect({
        "Fighter (MeleeManager): hitWindowStart 0.3, hitWindowEnd 0.1, attackDuration 0.2 are not in the "
        "order 0 <= start <= end <= duration; using 0.3, 0.3, 0.3",
    });
}

// The Club gets its weapon before the child with the hit box exists, and it is reported as having
// none. The box still finds the weapon above it, so the two lookups are independent.
TEST_F(MeleeSwingTest, SetUpMistakesAreReported) {
    GameObject& club = engine.CreateObject("Club", &fighter->GetTransform());
    club.AddComponent<MeleeWeapon>();
    GameObject& solid = engine.CreateObject("Solid", &club.GetTransform());
    solid.AddComponent<physics::BoxCollider>();  // not a trigger
    solid.AddComponent<HitBox>();
    engine.StepFrame();
    EXPECT_TRUE(engine.GetLog().Contains(
        "Fighter/Club (MeleeWeapon): no HitBox on it or below it; it can hit nothing"))
        << ::testing::PrintToString(engine.GetLog().Texts());
    EXPECT_TRUE(
        engine.GetLog().Contains("Fighter/Club/Solid (HitBox): no trigger collider on its object; it reports "
                                 "no contacts (add a collider with "
                                 "isTrigger set)"));
    EXPECT_EQ(solid.GetComponent<HitBox>()->Weapon(), club.GetComponent<MeleeWeapon>()) << "found above it";
    errors.Expect({
        "Fighter/Club (MeleeWeapon): no HitBox on it or below it; it can hit nothing",
        "Fighter/Club/Solid (HitBox): no trigger collider on its object; it reports no contacts (add a "
        "collider with isTrigger set)",
    });
}

// One calculation: percentage and damage go in, expected comes out, and error tells whether the
// case must also log a message.
struct PercentageCase {
    const char* name;
    int32_t percentage;
    int32_t damage;
    int32_t expected;
    bool error;
};

// Fractions are cut toward zero: 15 at 50% is 7.5 and gives 7, and -15 gives -7, where rounding
// down would give -8. In the last case 2000000000 at 1000% would be 20000000000, so the result is
// held at the largest 32-bit value, and the product must be formed in a wider type.
const PercentageCase kPercentages[] = {
    {"Whole", 100, 15, 15, false},
    {"HalfDropsTheFraction", 50, 15, 7, false},
    {"None", 0, 15, 0, false},
    {"Above100", 250, 15, 37, false},
    {"NegativeCountsAsZero", -10, 15, 0, true},
    {"NegativeDamageTowardZero", 50, -15, -7, false},
    {"StaysIn32Bits", 1000, 2000000000, 2147483647, false},
};

class HitBoxPercentageTest : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(HitBoxPercentageTest, Applies) {
    // No frame is stepped, so the message about a missing trigger collider does not appear and the
    // cases without an error can expect an empty list.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    GameObject& o = engine.CreateObject("Blade");
    auto& box = o.AddComponent<HitBox>();
    box.damagePercentage = GetParam().percentage;
    EXPECT_EQ(box.ApplyPercentage(GetParam().damage), GetParam().expected);
    if (GetParam().error) {
        // The text holds the value -10, so another failing case with a different percentage needs
        // its own message.
        errors.Expect({"Blade (HitBox): damagePercentage -10 is below 0; 0 is used"});
    } else {
        errors.ExpectNone();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HitBoxPercentageTest, ::testing::ValuesIn(kPercentages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::controller
