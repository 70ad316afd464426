// Damage receivers and how a struck collider's target is found. The copy rule marks each copy with a
// "c" in damageType.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HitTarget.h"
#include "common/ErrorLines.h"
#include "platform/controller/DamageReceiver.h"
#include "platform/controller/DamageRules.h"
#include "platform/controller/Damageable.h"
#include "platform/controller/HitDelivery.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Engine.h"

namespace sorvi::controller {
namespace {

using runtime::GameObject;

using Target = testing::HitTarget;

// Builds small object trees and calls the receivers directly. No frames are run, so every result
// here comes from the call itself and not from physics.
class DamageReceiverTest : public ::testing::Test {
protected:
    DamageReceiverTest() {
        engine.GetService<DamageRules>().SetCopyRule([](const DamageRecord& source) {
            DamageRecord copy = source;
            // The suffix counts copies: a record sent with "x" arrives as "xc" after one copy and
            // as "xcc" after two.
            copy.damageType += "c";
            return copy;
        });
    }

    GameObject& Object(const char* name, GameObject* parent = nullptr) {
        // A null parent makes a root object, so it is turned into a null transform instead of
        // being dereferenced.
        return engine.CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
    }

    runtime::Engine engine;
    // Has to follow the engine, whose log it is built from.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
};

TEST_F(DamageReceiverTest, ForwardsOneMoreCopyToTheNearestOwnerAboveSkippingReceivers) {
    GameObject& troll = Object("Troll");
    Target& body = troll.AddComponent<Target>();
    GameObject& arm = Object("Arm", &troll);
    arm.AddComponent<DamageReceiver>();
    GameObject& hand = Object("Hand", &arm);
    auto& receiver = hand.AddComponent<DamageReceiver>();
    // The search goes from Hand to Arm to Troll. Arm holds only another receiver, which is passed
    // over, so the owner is the Target that really takes the hit.
    EXPECT_EQ(receiver.Owner(), &body);

    DamageRecord record;
    record.damageValue = 21;
    record.damageType = "x";
    // Called on the lowest receiver, so a version that handed the hit from receiver to receiver
    // would pass through Arm and add a second "c".
    receiver.TakeDamage(record);
    ASSERT_EQ(body.hits.size(), 1u);
    EXPECT_EQ(body.hits.front().damageType, "xc") << "one copy, not one per receiver on the way";
    EXPECT_EQ(body.hits.front().damageValue, 21);
}

TEST_F(DamageReceiverTest, AnOwnerObjectAnywhereAndDisabledDamageablesPassedOver) {
    GameObject& golem = Object("Golem");
    Target& core = golem.AddComponent<Target>();
    GameObject& rock = Object("Rock");  // not under the golem
    auto& receiver = rock.AddComponent<DamageReceiver>();
    // With owner set, the Damageable is looked for on that object. Rock has no parent, so an
    // upward search could not have found the golem.
    receiver.owner = &golem;
    EXPECT_EQ(receiver.Owner(), &core);

    // Without an owner set it looks upward, past a disabled Damageable.
    GameObject& knight = Object("Knight");
    Target& knightBody = knight.AddComponent<Target>();
    GameObject& cape = Object("Cape", &knight);
    // This Target is the nearest one above Hem, but being disabled it must not take hits, and the
    // search goes on to Knight.
    cape.AddComponent<Target>().SetEnabled(false);
    auto& capeReceiver = Object("Hem", &cape).AddComponent<DamageReceiver>();
    EXPECT_EQ(capeReceiver.Owner(), &knightBody);
}

TEST_F(DamageReceiverTest, WithoutAnOwnerTheHitIsDroppedAndReportedOnce) {
    auto& stray = Object("Stray").AddComponent<DamageReceiver>();
    stray.TakeDamage(DamageRecord{});
    // The second hit is dropped as well but adds no log line, which keeps a receiver that is
    // struck often from filling the log.
    stray.TakeDamage(DamageRecord{});
    EXPECT_EQ(
        engine.GetLog().Count("Stray (DamageReceiver): no owner takes its hits (no enabled Damageable on it "
                              "or its parents); hits on it are dropped"),
        1u)
        << ::testing::PrintToString(engine.GetLog().Texts());

    GameObject& pillar = Object("Pillar");
    auto& wrong = Object("Chip").AddComponent<DamageReceiver>();
    // An owner that is set but has no Damageable gets a different message, which names the owner
    // instead of speaking of the parents.
    wrong.owner = &pillar;
    wrong.TakeDamage(DamageRecord{});
    EXPECT_TRUE(
        engine.GetLog().Contains("Chip (DamageReceiver): no owner takes its hits (the owner Pillar has no "
                                 "enabled Damageable); hits on it are "
                                 "dropped"));
    // Declares the errors this test causes on purpose, one for each of the two receivers.
    errors.Expect({
        "Stray (DamageReceiver): no owner takes its hits (no enabled Damageable on it or its parents); hits "
        "on it are dropped",
        "Chip (DamageReceiver): no owner takes its hits (the owner Pillar has no enabled Damageable); hits "
        "on it are dropped",
    });
}

// How FindHitTarget resolves a struck collider on "Struck" (a child of "Body").
struct TargetCase {
    // Becomes part of the test's name, so it must be unique and use only characters that gtest
    // accepts there.
    const char* name;
    bool bodyTakesHits;
    bool struckTakesHits;
    bool struckIsReceiver;
    const char* expectedDamageable;  // object of the damageable reached first, or "" for none
    // Object of the Damageable that finally takes the hit. It equals the one above in each row,
    // even for a receiver, because there the receiver and its owner sit on the same object.
    const char* expectedOwner;
};

// In the third row Body takes hits too, yet the owner is Struck: a receiver looks on its own
// object before it goes up to the parents.
const TargetCase kTargets[] = {
    {"DamageableOnTheStruckObject", true, true, false, "Struck", "Struck"},
    {"DamageableOnAParent", true, false, false, "Body", "Body"},
    {"ReceiverBeforeADamageableOnTheSameObject", true, true, true, "Struck", "Struck"},
    {"ReceiverWithoutOwner", false, false, true, "", ""},
    {"NothingTakesHits", false, false, false, "", ""},
};

class FindHitTargetTest : public DamageReceiverTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(FindHitTargetTest, Resolves) {
    const TargetCase& c = GetParam();
    GameObject& body = Object("Body");
    GameObject& struck = Object("Struck", &body);
    // Only Struck has a collider, so Body can be reached only by going up from it.
    auto& collider = struck.AddComponent<physics::BoxCollider>();
    if (c.bodyTakesHits) {
        body.AddComponent<Target>();
    }
    if (c.struckTakesHits) {
        struck.AddComponent<Target>();
    }
    if (c.struckIsReceiver) {
        // Added after the Target, so the receiver is not found first merely because it was added
        // first.
        struck.AddComponent<DamageReceiver>();
    }
    const HitTarget target = FindHitTarget(collider);
    if (std::string(c.expectedDamageable).empty()) {
        // The result is false both when nothing takes hits and when a receiver has no owner.
        EXPECT_FALSE(target);
        // Only the receiver without an owner logs an error. A collider with no Damageable at all
        // is an ordinary case and stays silent.
        if (c.struckIsReceiver) {
            errors.Expect(
                {"Body/Struck (DamageReceiver): no owner takes its hits (no enabled Damageable on it or its "
                 "parents); hits on it are dropped"});
        }
        return;
    }
    ASSERT_TRUE(target);
    EXPECT_EQ(target.object->GetName(), c.expectedDamageable);
    EXPECT_EQ(target.ownerObject->GetName(), c.expectedOwner);
    // Comparing the two flags checks both directions: the receiver row must reach a
    // DamageReceiver, and the other rows must not.
    EXPECT_EQ(c.struckIsReceiver, dynamic_cast<DamageReceiver*>(target.damageable) != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindHitTargetTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::controller
