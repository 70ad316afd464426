/*
 * Runs one test body for three manager classes, each of which publishes its newest component
 * through a static instance. The body adds two copies to a fresh engine, then destroys the second
 * and reads the instance after each step.
 */
#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "game/equipment/SistemDeteksiMusuh.h"
#include "game/equipment/SistemHeal.h"
#include "game/equipment/SistemSkill.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

// The managers that a later copy replaces (the weapon controller, which keeps the first, has its own
// tests).
template <class T>
class LaterOneReplaces : public ::testing::Test {};

using Managers = ::testing::Types<SistemSkill, SistemHeal, SistemDeteksiMusuh>;
TYPED_TEST_SUITE(LaterOneReplaces, Managers);

TYPED_TEST(LaterOneReplaces, AnEarlierOne) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    EXPECT_EQ(TypeParam::instance.Value().Get(), nullptr) << "a fresh engine starts with none";
    TypeParam& first = engine.CreateObject("First").AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance.Value().Get(), &first);
    TypeParam& second = engine.CreateObject("Second").AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance.Value().Get(), &second);
    // The instance ends up empty although the first copy still exists, so it does not fall back to
    // an earlier one. The frame lets the destruction take effect.
    engine.Destroy(second.GetGameObject());
    engine.StepFrame();
    EXPECT_EQ(TypeParam::instance.Value().Get(), nullptr) << "a destroyed one reads as none";
}

}  // namespace
}  // namespace sorvi::game
