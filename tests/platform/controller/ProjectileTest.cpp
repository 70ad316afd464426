// Shots through the real physics: a dynamic body without gravity flying along +z. The copy rule
// marks each copy with a "c" in damageType.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "HitTarget.h"
#include "common/ErrorLines.h"
#include "platform/controller/DamageReceiver.h"
#include "platform/controller/DamageRules.h"
#include "platform/controller/Damageable.h"
#include "platform/controller/Projectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"

namespace sorvi::controller {
namespace {

using runtime::GameObject;
using runtime::Ref;
using runtime::Vector3;

using Target = testing::HitTarget;

// The mark turns damageType into a copy counter: a record reads "c" after one copy and "cc" after
// two, while copies counts the calls for all records together.
class ProjectileTest : public ::testing::Test {
protected:
    ProjectileTest() {
        engine.GetService<DamageRules>().SetCopyRule([this](const DamageRecord& source) {
            ++copies;
            DamageRecord copy = source;
            copy.damageType += "c";
            return copy;
        });
    }

    // A shot at the origin flying at 10 m/s along +z.
    Projectile& Shot(bool trigger, Vector3 start = {}) {
        GameObject& o = engine.CreateObject("Arrow");
        o.GetTransform().SetPosition(start);
        auto& body = o.AddComponent<physics::Rigidbody>();
        body.useGravity = false;
        auto& sphere = o.AddComponent<physics::SphereCollider>();
        sphere.radius = 0.2f;
        // A solid sphere gives a hit a contact point; a trigger has none, so its hit is reported
        // at the target's position.
        sphere.isTrigger = trigger;
        Projectile& shot = o.AddComponent<Projectile>();
        shot.damage.damageValue = 12;
        body.SetVelocity({0, 0, 10});
        return shot;
    }

    // The box is 1 deep, so its near face lies 0.5 before z: a block at 3 is first touched at 2.5.
    // It has no Target, so by itself it cannot record hits.
    GameObject& Block(const char* name, float z, const char* tag = "Untagged") {
        GameObject& o = engine.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition({0, 0, z});
        o.AddComponent<physics::BoxCollider>().size = {2, 2, 1};
        return o;
    }

    Target& Enemy(const char* name, float z, const char* tag = "Enemy") {
        return Block(name, z, tag).AddComponent<Target>();
    }

    // Must stay above errors, which takes the engine's log when it is constructed.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    int copies = 0;
};

TEST_F(ProjectileTest, DeliversOneCopyAtTheContactPointAndIsRemoved) {
    Projectile& shot = Shot(false);
    // Held as a Ref because the object is gone after the run: the Ref then reads null, while the
    // plain reference shot must not be used any more.
    Ref<GameObject> arrow = &shot.GetGameObject();
    Target& orc = Enemy("Orc", 3.0f);
    engine.RunSeconds(0.5f);
    ASSERT_EQ(orc.hits.size(), 1u);
    EXPECT_EQ(copies, 1);
    const DamageRecord& hit = orc.hits.front();
    EXPECT_EQ(hit.damageValue, 12);
    EXPECT_EQ(hit.damageType, "c");
    EXPECT_EQ(hit.sender.Get(), nullptr) << "the shot, removed with its object, was the sender";
    EXPECT_EQ(hit.receiver.Get(), &orc.GetTransform());
    EXPECT_NEAR(hit.hitPosition.z, 2.5f, 0.15f) << "the orc's near face, not its centre";
    EXPECT_EQ(arrow.Get(), nullptr);
}

TEST_F(ProjectileTest, PassesThroughWhatIsNotATargetAndHitsTheEnemyBehind) {
    Projectile& shot = Shot(true);
    shot.targetTags = {"Enemy"};
    // A Target with the wrong tag, unlike the fence, which has no Target at all. Both stand in the
    // path and must not use up the shot.
    Target& villager = Enemy("Villager", 2.0f, "Untagged");
    Block("Fence", 3.0f);
    Target& orc = Enemy("Orc", 5.0f);
    engine.RunSeconds(0.8f);
    EXPECT_TRUE(villager.hits.empty());
    ASSERT_EQ(orc.hits.size(), 1u);
    EXPECT_EQ(orc.hits.front().hitPosition, orc.GetTransform().GetPosition())
        << "a trigger has no contact point";
}

TEST_F(ProjectileTest, WithoutDestroyOnHitItFliesOnAndHitsNothingMore) {
    Projectile& shot = Shot(true);
    shot.destroyOnHit = false;
    Target& first = Enemy("First", 2.0f);
    Target& second = Enemy("Second", 4.0f);
    // In 0.8 s the shot gets to about z = 8, beyond the second target at 4, so that target's empty
    // list does not come from a shot falling short.
    engine.RunSeconds(0.8f);
    EXPECT_EQ(first.hits.size(), 1u);
    EXPECT_TRUE(second.hits.empty());
    EXPECT_TRUE(shot.HasHit());
    EXPECT_GT(shot.GetTransform().GetPosition().z, 6.0f);

    // A pooled shot enabled again may hit again.
    shot.SetEnabled(false);
    shot.SetEnabled(true);
    EXPECT_FALSE(shot.HasHit());
}

TEST_F(ProjectileTest, AWallStopsAShotWithoutTargetTagsAndTakesNoCopy) {
    Ref<GameObject> arrow = &Shot(false).GetGameObject();
    // The wall has no Target to receive a record, so the shot is removed without a call to the
    // copy rule.
    Block("Wall", 2.0f);
    engine.RunSeconds(0.4f);
    EXPECT_EQ(arrow.Get(), nullptr);
    EXPECT_EQ(copies, 0);
}

TEST_F(ProjectileTest, NeverHitsItsSender) {
    // The shot starts inside the archer, who takes hits too.
    Target& archer = Enemy("Archer", 0.0f, "Player");
    Projectile& shot = Shot(true);
    // This test sets no targetTags, so sparing the archer rests on the sender. A sender set
    // beforehand is also kept in the delivered record.
    shot.damage.sender = &archer.GetTransform();
    Target& orc = Enemy("Orc", 3.0f);
    engine.RunSeconds(0.5f);
    EXPECT_TRUE(archer.hits.empty());
    ASSERT_EQ(orc.hits.size(), 1u);
    EXPECT_EQ(orc.hits.front().sender.Get(), &archer.GetTransform());
}

TEST_F(ProjectileTest, ABodyPartForwardsOneMoreCopy) {
    Target& troll = Enemy("Troll", 10.0f);
    GameObject& head = Block("Head", 3.0f);
    // The troll's own box begins at 9.5, out of reach for a shot that covers 5 m, so the hit must
    // arrive through the head. The shot makes the first copy and the head's DamageReceiver the
    // second, hence "cc".
    head.GetTransform().SetParent(&troll.GetTransform());
    head.AddComponent<DamageReceiver>();
    Shot(false);
    engine.RunSeconds(0.5f);
    ASSERT_EQ(troll.hits.size(), 1u);
    EXPECT_EQ(troll.hits.front().damageType, "cc");
    EXPECT_EQ(troll.hits.front().receiver.Get(), &troll.GetTransform());
}

TEST_F(ProjectileTest, LifeTimeRemovesItAfterItWasEnabled) {
    Projectile& shot = Shot(true);
    shot.lifeTime = 0.5f;
    shot.SetEnabled(false);  // the timer starts at enable
    shot.SetEnabled(true);
    Ref<GameObject> arrow = &shot.GetGameObject();
    // The checks at 0.45 s and 0.55 s enclose the life time of 0.5 s.
    engine.RunSeconds(0.45f);
    EXPECT_NE(arrow.Get(), nullptr);
    engine.RunSeconds(0.1f);
    EXPECT_EQ(arrow.Get(), nullptr);
}

TEST_F(ProjectileTest, ALifeTimeThatIsNotANumberIsReported) {
    GameObject& o = engine.CreateObject("Bolt");
    auto& shot = o.AddComponent<Projectile>();
    shot.SetEnabled(false);
    shot.lifeTime = std::numeric_limits<float>::quiet_NaN();
    shot.SetEnabled(true);
    EXPECT_TRUE(engine.GetLog().Contains(
        "Bolt (Projectile): lifeTime nan is not a number; the shot lives until it hits"))
        << ::testing::PrintToString(engine.GetLog().Texts());
    // NaN sets no end to the shot's life, so the object is still there after a second and o is
    // still valid to ask.
    engine.RunSeconds(1.0f);
    EXPECT_FALSE(o.IsMarkedForDestruction());
    errors.Expect({"Bolt (Projectile): lifeTime nan is not a number; the shot lives until it hits"});
}

}  // namespace
}  // namespace sorvi::controller
