/*
 * Tests the short-lived memory of received damage on its own, driving its clock by hand through
 * Update instead of stepping an engine. Recording a hit replaces the last value, type and sender,
 * adds to a running tally and restarts the validity time; once that time runs out everything is
 * cleared. The second test covers the limits of the tally and a negative validity.
 */
#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "platform/controller/ReceivedDamage.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {
namespace {

DamageRecord Hit(int32_t value, const char* type = "") {
    DamageRecord d = DamageRecord::FromValue(value);
    d.damageType = type;
    return d;
}

TEST(AIMotorReceivedDamageTest, KeepsTheLastHitAndATallyForTwoSecondsAfterEachHit) {
    // The engine is here only to supply a real Transform as the sender; it is not stepped.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    ReceivedDamage memory;
    EXPECT_FALSE(memory.IsValid());

    DamageRecord first = Hit(10, "slash");
    first.sender = &player.GetTransform();
    memory.Record(first);
    EXPECT_TRUE(memory.IsValid());
    EXPECT_FLOAT_EQ(memory.RemainingSeconds(), 2.0f);
    EXPECT_EQ(memory.LastSender(), &player.GetTransform());

    memory.Update(1.5f);
    memory.Record(Hit(7, "fire"));  // renews the two seconds and adds to the tally
    EXPECT_EQ(memory.LastValue(), 7);
    EXPECT_EQ(memory.LastType(), "fire");
    // The second hit carries no sender, so the one from the first hit is dropped rather than kept.
    EXPECT_EQ(memory.LastSender(), nullptr);
    EXPECT_EQ(memory.Tally(), 17);
    EXPECT_EQ(memory.HitCount(), 2);

    // The second hit put the time back to 2 s, so 1.9 s leaves 0.1 s. Without the renewal only 0.5
    // s would have been left and the memory would already be empty here.
    memory.Update(1.9f);
    EXPECT_TRUE(memory.IsValid());
    memory.Update(0.2f);
    EXPECT_FALSE(memory.IsValid());
    EXPECT_EQ(memory.Tally(), 0);
    EXPECT_EQ(memory.LastValue(), 0);

    memory.Record(Hit(4));  // a new tally
    EXPECT_EQ(memory.Tally(), 4);
    EXPECT_EQ(memory.HitCount(), 1);
}

TEST(AIMotorReceivedDamageTest, TallySaturatesAndABadValidityKeepsNothing) {
    ReceivedDamage memory;
    memory.Record(Hit(2147483000));
    memory.Record(Hit(2147483000));
    // The true sum, 4294966000, does not fit in int32_t, so the tally stops at the largest value
    // instead of wrapping to a negative one.
    EXPECT_EQ(memory.Tally(), 2147483647);

    ReceivedDamage none;
    // The second argument is the validity in seconds. A negative one leaves nothing valid, and the
    // hit is not added to the tally either.
    none.Record(Hit(5), -1.0f);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Tally(), 0);
}

}  // namespace
}  // namespace sorvi::controller
