/*
 * Runs spawned damage numbers, a health bar and a camera shake on an engine stepped by hand and
 * checks what they show. The number tests share one fixture: the spawner makes a copy, the clock
 * is moved on, and the copies are looked up by object name because a number goes away by itself.
 * Random draws are queued before a spawn, so the drift is known. The last two tests need no
 * spawner and build their own engine.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/CameraShake.h"
#include "game/enemies/HealthBarSorviDev.h"
#include "platform/render/Camera.h"

namespace sorvi::game {
namespace {

using testing::EnemyTest;

float Near(runtime::Vector3 a, runtime::Vector3 b) {
    return (a - b).Magnitude();
}

TEST_F(EnemyTest, ANumberPopsInDriftsUpHoldsShrinksAndIsGoneAfterAboutOneAndAHalfSeconds) {
    engine.StepFrame();
    // The draws are taken in the order x, y, z and must be queued before the spawn. Each one is
    // the whole way drifted on its axis: from (1, 2, 3) the number ends at (1.2, 2.1, 3.05).
    engine.GetRandom().QueueDraw(0.2);   // a: x drift
    engine.GetRandom().QueueDraw(0.1);   // b: y drift
    engine.GetRandom().QueueDraw(0.05);  // c: z drift
    spawner.SpawnTextDMG("12", {1.0f, 2.0f, 3.0f});
    // This pointer is good only while the number lives, so the checks near its end ask Copies
    // again instead of reading through it.
    runtime::GameObject* copy = Copies("DamageNumber").at(0);
    runtime::Transform& t = copy->GetTransform();
    EXPECT_EQ(t.GetLocalScale(), runtime::Vector3::Zero());
    EXPECT_EQ(copy->GetComponent<TextDMG>()->teks->text, "12") << "the spawner's text replaces TulisanTeks";

    engine.RunSeconds(0.6f);
    EXPECT_LT(Near(t.GetPosition(), {1.2f, 2.1f, 3.05f}), 1e-4f);
    EXPECT_LT(Near(t.GetLocalScale(), runtime::Vector3::One()), 1e-4f);
    engine.RunSeconds(0.35f);  // still held just before 1 s
    EXPECT_LT(Near(t.GetLocalScale(), runtime::Vector3::One()), 1e-4f);
    // The clock now goes from 0.95 s to 1.25 s, past the hold but before the end. The 0.3 s after
    // that lead to 1.55 s, when the copy must be gone.
    engine.RunSeconds(0.3f);
    EXPECT_FALSE(Copies("DamageNumber").empty()) << "shrinking";
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(Copies("DamageNumber").empty());
}

TEST_F(EnemyTest, ANumberTurnsToTheMainCameraFromItsFirstFrame) {
    runtime::GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<render::Camera>();
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    // The copy starts with this yaw of 90. Facing a camera at z = -10 from the origin takes 180,
    // so the turn can be told from the starting pose.
    spawner.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine.StepFrame();
    spawner.SpawnTextDMG("1", {0.0f, 0.0f, 0.0f});
    runtime::GameObject* copy = Copies("DamageNumber").at(0);
    EXPECT_NEAR(copy->GetTransform().GetEulerAngles().y, 90.0f, 1e-3f);
    engine.StepFrame();
    EXPECT_NEAR(copy->GetTransform().GetEulerAngles().y, 180.0f, 1.0f) << "facing the camera behind it";
    EXPECT_EQ(copy->GetComponent<TextDMG>()->cameraMain.Get(), &camera.GetTransform());
}

// A missing camera is a normal state: the number keeps the yaw it was spawned with and no error
// line is written.
TEST_F(EnemyTest, WithoutAMainCameraANumberDoesNotTurn) {
    spawner.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine.StepFrame();
    spawner.SpawnTextDMG("1", {0.0f, 0.0f, 0.0f});
    engine.RunSeconds(0.2f);
    EXPECT_NEAR(Copies("DamageNumber").at(0)->GetTransform().GetEulerAngles().y, 90.0f, 1e-3f);
    errors.ExpectNone();
}

// --- The health bar's first hiding and the camera shake ---------------------------------------------

TEST(HealthBarSorviDev, IsHiddenAtItsFirstEnableOnlyAndItsInnerBarAtEvery) {
    runtime::Engine engine;
    runtime::GameObject& bar = engine.CreateObject("Bar");
    // The bar stays hidden while it is put together, so that its first enabling comes after
    // innerBar is set.
    bar.SetActive(false);
    runtime::GameObject& inner = engine.CreateObject("Inner", &bar.GetTransform());
    auto& health = bar.AddComponent<HealthBarSorviDev>();
    health.innerBar = &inner;
    // The component hides its own object within this call, so the bar is already inactive when
    // SetActive returns. PertamaHilang then records that the one-time hiding is spent.
    bar.SetActive(true);
    EXPECT_FALSE(bar.IsActiveSelf());
    EXPECT_TRUE(health.PertamaHilang);
    inner.SetActive(true);
    bar.SetActive(true);  // the scene shows it
    EXPECT_TRUE(bar.IsActiveSelf());
    EXPECT_FALSE(inner.IsActiveSelf());
}

TEST(CameraShake, SetsItsTriggerOrWritesOneLineWithoutAnAnimator) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto definition = std::make_shared<render::AnimatorDefinition>();
    definition->name = "Shake";
    render::AnimatorStateDefinition idle;
    idle.name = "Idle";
    definition->states.push_back(idle);
    definition->parameters.push_back({"CameraShakeTrigger", render::AnimatorParameterType::Trigger});
    runtime::GameObject& camera = engine.CreateObject("Camera");
    auto& animator = camera.AddComponent<render::Animator>(definition);
    auto& shake = camera.AddComponent<CameraShake>();
    engine.StepFrame();
    shake.ShakeCamera();
    errors.Expect({"Camera (CameraShake): ShakeCamera ignored: CamerShakeAnimator is not set"});
    shake.CamerShakeAnimator = &animator;
    // No frame runs between this call and the check, so the trigger is read before an animator
    // update could use it up.
    shake.ShakeCamera();
    EXPECT_TRUE(animator.GetBool("CameraShakeTrigger"));
}

}  // namespace
}  // namespace sorvi::game
