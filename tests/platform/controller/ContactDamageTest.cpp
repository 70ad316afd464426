// Contact damage through the real physics. The copy rule marks each copy with a "c" in damageType.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HitTarget.h"
#include "common/ErrorLines.h"
#include "platform/controller/ContactDamage.h"
#include "platform/controller/DamageRules.h"
#include "platform/controller/Damageable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"

namespace sorvi::controller {
namespace {

using runtime::GameObject;
using runtime::Vector3;

using Target = testing::HitTarget;

// Each test moves walkers in and out of one spiked trigger, runs the engine for a set time and
// then counts the hits their Target recorded. Positions only take effect on contacts once the
// engine has run, so every move is followed by a run.
class ContactDamageTest : public ::testing::Test {
protected:
    ContactDamageTest() {
        engine.GetService<DamageRules>().SetCopyRule([this](const DamageRecord& source) {
            ++copies;
            DamageRecord copy = source;
            // A new record has an empty damageType, so "c" means exactly one copy was made and
            // "cc" would mean two.
            copy.damageType += "c";
            return copy;
        });
        GameObject& o = engine.CreateObject("Spikes");
        auto& box = o.AddComponent<physics::BoxCollider>();
        box.isTrigger = true;
        // The faces lie 1 from the centre. A walker is 0.5 wide, so at x = 0.5 it spans 0.25 to
        // 0.75 and is well inside, while at x = 10 it is clear.
        box.size = {2, 2, 2};
        spikes = &o.AddComponent<ContactDamage>();
        spikes->damage.damageValue = 4;
        spikes->damageInterval = 0.5f;
    }

    // A kinematic walker far from the spikes.
    Target& Walker(const char* name, const char* tag = "Player") {
        GameObject& o = engine.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition({10, 0, 0});
        o.AddComponent<physics::Rigidbody>().isKinematic = true;
        o.AddComponent<physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        return o.AddComponent<Target>();
    }

    runtime::Engine engine;
    // Declared after the engine because it is built from the engine's log, and so it is also
    // destroyed first.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    int copies = 0;
    ContactDamage* spikes = nullptr;
};

TEST_F(ContactDamageTest, HurtsOnEnterThenEveryIntervalWhileTheContactStays) {
    Target& hero = Walker("Hero");
    engine.RunFrames(2);
    hero.GetTransform().SetPosition({0.5f, 0, 0});
    engine.RunSeconds(0.1f);
    // 0.1 s is shorter than the 0.5 s interval, so this can only be the hit on entering.
    ASSERT_EQ(hero.hits.size(), 1u);
    const DamageRecord& first = hero.hits.front();
    EXPECT_EQ(first.damageValue, 4);
    EXPECT_EQ(first.damageType, "c");
    EXPECT_EQ(first.sender.Get(), &spikes->GetTransform());
    EXPECT_EQ(first.receiver.Get(), &hero.GetTransform());
    EXPECT_EQ(spikes->TouchingCount(), 1u);

    // About 1.15 s after entering, hits have fallen near 0, 0.5 and 1.0 s. The fourth would be due
    // at 1.5 s.
    engine.RunSeconds(1.05f);
    ASSERT_EQ(hero.hits.size(), 3u);
    for (size_t i = 1; i < hero.times.size(); ++i) {
        // A repeat lands on a frame, so the gap may be off by one frame at 60 per second.
        EXPECT_NEAR(hero.times[i] - hero.times[i - 1], 0.5f, 1.0f / 60.0f) << i;
    }
    EXPECT_EQ(copies, 3);

    hero.GetTransform().SetPosition({10, 0, 0});
    // Two more intervals would fit in this second, so an unchanged count shows that leaving stops
    // the repeats.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(hero.hits.size(), 3u);
    EXPECT_EQ(spikes->TouchingCount(), 0u);
}

TEST_F(ContactDamageTest, ATargetTouchingWithTwoCollidersCountsOnce) {
    Target& hero = Walker("Hero");
    // As a child of the hero, the shield's collider leads to the same Target. It spans x 0.2 to
    // 0.4, inside the trigger along with the hero's own box.
    GameObject& shield = engine.CreateObject("Shield", &hero.GetTransform());
    shield.GetTransform().SetLocalPosition({0.3f, 0, 0});
    shield.AddComponent<physics::BoxCollider>().size = {0.2f, 0.5f, 0.5f};
    hero.GetTransform().SetPosition({0, 0, 0});
    // One hit on entering and one at 0.5 s. Counting each collider by itself would give four.
    engine.RunSeconds(0.6f);
    EXPECT_EQ(hero.hits.size(), 2u);

    // Leaving with one collider keeps the contact; leaving with both ends it.
    shield.GetTransform().SetLocalPosition({5, 0, 0});
    engine.RunSeconds(0.5f);
    EXPECT_EQ(hero.hits.size(), 3u);
    hero.GetTransform().SetPosition({10, 0, 0});
    // The next hit would be due near 1.5 s and this run ends near 1.7 s, so a contact that was
    // kept by mistake would show.
    engine.RunSeconds(0.6f);
    EXPECT_EQ(hero.hits.size(), 3u);
}

TEST_F(ContactDamageTest, AnIntervalOfZeroHurtsOncePerContact) {
    // Zero means no repeats, not a repeat on each frame.
    spikes->damageInterval = 0.0f;
    Target& hero = Walker("Hero");
    hero.GetTransform().SetPosition({0, 0, 0});
    engine.RunSeconds(2.0f);
    EXPECT_EQ(hero.hits.size(), 1u);
    hero.GetTransform().SetPosition({10, 0, 0});
    // The run between the two moves lets the exit be noticed. Without it the hero would never seem
    // to have left, and no second contact would begin.
    engine.RunSeconds(0.1f);
    hero.GetTransform().SetPosition({0, 0, 0});
    engine.RunSeconds(0.1f);
    EXPECT_EQ(hero.hits.size(), 2u);
}

TEST_F(ContactDamageTest, TargetTagsChooseWhoIsHurt) {
    // With the list left at its default, the Lava test below hurts a Rock that was given no tag.
    spikes->targetTags = {"Player"};
    Target& hero = Walker("Hero");
    Target& goblin = Walker("Goblin", "Enemy");
    hero.GetTransform().SetPosition({0.5f, 0, 0});
    goblin.GetTransform().SetPosition({-0.5f, 0, 0});
    engine.RunSeconds(0.1f);
    EXPECT_EQ(hero.hits.size(), 1u);
    EXPECT_TRUE(goblin.hits.empty());
}

TEST_F(ContactDamageTest, DisablingForgetsTheContacts) {
    Target& hero = Walker("Hero");
    hero.GetTransform().SetPosition({0, 0, 0});
    engine.RunSeconds(0.1f);
    spikes->SetEnabled(false);
    // The count drops at once, before the engine runs again, though the hero still stands inside
    // the trigger.
    EXPECT_EQ(spikes->TouchingCount(), 0u);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(ContactDamageTest, ACollisionHurtsAtItsContactPointAndRepeatsWhileItRests) {
    // This box is not a trigger, so the damage comes from a solid collision. It sits at x = 20 to
    // stay away from the fixture's spikes, and its top face is at -0.5 + 0.5 = 0.
    GameObject& floor = engine.CreateObject("Lava");
    floor.GetTransform().SetPosition({20, -0.5f, 0});
    floor.AddComponent<physics::BoxCollider>().size = {10, 1, 10};
    auto& lava = floor.AddComponent<ContactDamage>();
    lava.damageInterval = 0.2f;
    GameObject& rock = engine.CreateObject("Rock");
    rock.GetTransform().SetPosition({20, 1.0f, 0});
    rock.AddComponent<physics::Rigidbody>();
    rock.AddComponent<physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    Target& target = rock.AddComponent<Target>();
    // The rock's underside starts at 0.75, so this run has to be long enough for it to fall that
    // far and land.
    engine.RunSeconds(0.6f);
    ASSERT_FALSE(target.hits.empty());
    EXPECT_NEAR(target.hits.front().hitPosition.y, 0.0f, 0.05f) << "the floor's top face";
    // How many hits came so far depends on the moment of landing, so the next check counts from
    // here: 1.0 s / 0.2 s = 5 more.
    const size_t landed = target.hits.size();
    engine.RunSeconds(1.0f);
    EXPECT_EQ(target.hits.size(), landed + 5);
}

}  // namespace
}  // namespace sorvi::controller
