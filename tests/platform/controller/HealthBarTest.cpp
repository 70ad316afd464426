/*
 * Lets a health bar follow an enemy and checks its position, the image fill and the slider value
 * as the enemy moves, loses health or disappears. The fixture owns the enemy, the widgets and the
 * inner bar; MakeBar wires them to an inactive bar, and a test activates it once its fields are
 * set. Activation does the set-up and then calls the hook, while later changes are picked up by
 * stepping frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/ErrorLines.h"
#include "platform/controller/AIMotor.h"
#include "platform/controller/HealthBar.h"
#include "platform/render/Image.h"
#include "platform/render/Slider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {
namespace {

// The game's side of the hook: notes what the bar showed when the hook ran, and hides the inner bar.
class HidingHealthBar : public HealthBar {
public:
    static constexpr std::string_view kClassName = "HidingHealthBar";
    std::vector<float> shownAtHook;

protected:
    // Records the value before hiding the inner bar, so shownAtHook proves that the set-up had
    // already read the enemy's health. The null check covers a bar without an inner object.
    void OnEnabledAfterSetup() override {
        shownAtHook.push_back(Shown());
        if (runtime::GameObject* inner = innerBar.Get()) {
            inner->SetActive(false);
        }
    }
};

class HealthBarTest : public ::testing::Test {
protected:
    HealthBarTest() {
        enemyObject.GetTransform().SetPosition({3, 0, 4});
        slider.minValue = 0.0f;
        slider.maxValue = 200.0f;
    }

    // The object is switched off before the component is added, so enabling waits until the test
    // has set the remaining fields.
    HidingHealthBar& MakeBar(runtime::Transform* parent = nullptr) {
        runtime::GameObject& object = engine.CreateObject("Bar", parent);
        object.SetActive(false);
        auto& bar = object.AddComponent<HidingHealthBar>();
        bar.fillImage = &fill;
        bar.slider = &slider;
        bar.innerBar = &inner;
        return bar;
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& enemyObject = engine.CreateObject("Orc");
    AIMotor& enemy = enemyObject.AddComponent<AIMotor>();
    runtime::GameObject& canvas = engine.CreateObject("Canvas");
    render::Image& fill = canvas.AddComponent<render::Image>();
    render::Slider& slider = canvas.AddComponent<render::Slider>();
    runtime::GameObject& inner = engine.CreateObject("Inner");
};

TEST_F(HealthBarTest, FollowsItsEnemyAndShowsItsHealth) {
    HidingHealthBar& bar = MakeBar();
    bar.enemy = &enemy;
    bar.offset = {0, 2.5f, 0};
    bar.GetGameObject().SetActive(true);
    engine.StepFrame();
    EXPECT_EQ(bar.GetTransform().GetPosition(), (runtime::Vector3{3, 2.5f, 4}));
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 1.0f);

    // Takes the enemy from 100 to 75, a share of 0.75. On the slider's range from 0 to 200 that is
    // 0.75 * 200 = 150.
    enemy.TakeDamage(DamageRecord::FromValue(25));
    enemyObject.GetTransform().SetPosition({-1, 0, 0});
    engine.StepFrame();
    EXPECT_EQ(bar.GetTransform().GetPosition(), (runtime::Vector3{-1, 2.5f, 0}));
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 150.0f);  // onto the slider's range
    EXPECT_FLOAT_EQ(bar.Shown(), 0.75f);
}

TEST_F(HealthBarTest, TheHookRunsAtEveryEnableAfterTheSetUp) {
    enemy.ChangeHealth(40);
    // Below its enemy, the bar finds it without a reference.
    HidingHealthBar& bar = MakeBar(&enemyObject.GetTransform());
    bar.GetGameObject().SetActive(true);
    EXPECT_EQ(bar.enemy.Get(), &enemy);
    // No frame has been stepped yet, so the 0.4 comes from the enabling itself: 40 of 100 health.
    EXPECT_EQ(bar.shownAtHook, (std::vector<float>{0.4f}));
    EXPECT_FALSE(inner.IsActiveSelf());

    bar.GetGameObject().SetActive(false);
    // Changed while the bar is off; the second enable must read 10 of 100 afresh and not repeat
    // the old 0.4.
    enemy.ChangeHealth(10);
    bar.GetGameObject().SetActive(true);
    EXPECT_EQ(bar.shownAtHook, (std::vector<float>{0.4f, 0.1f}));
}

TEST_F(HealthBarTest, ShowsNothingOnceTheEnemyIsGone) {
    HidingHealthBar& bar = MakeBar();
    bar.enemy = &enemy;
    bar.GetGameObject().SetActive(true);
    engine.StepFrame();
    const runtime::Vector3 at = bar.GetTransform().GetPosition();
    // The bar outlives its enemy. Its reference then yields nothing, so the bar empties the fill
    // and keeps its last position.
    engine.Destroy(enemyObject);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.0f);
    EXPECT_EQ(bar.GetTransform().GetPosition(), at);
}

}  // namespace
}  // namespace sorvi::controller
