// When a new tween first moves and where its start value comes from.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/runtime/Routine.h"

namespace sorvi::tween::testing {
namespace {

using runtime::Vector3;

// Waits and then reads a transform's position, to line tweens up against timed routines.
class Waiter final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TweenTestWaiter";
    runtime::Routine ReadAfter(float seconds, runtime::Transform& target) {
        co_await runtime::Seconds(seconds);
        seen = target.GetPosition();
        resumed = true;
    }
    Vector3 seen;
    bool resumed = false;
};

TEST_F(TweenTest, MadeBetweenFramesFirstMovesInTheNextFrame) {
    runtime::Transform& t = NewTransform();
    tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(t.GetPosition().x, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(t.GetPosition().x, 1.0f);
}

TEST_F(TweenTest, MadeInUpdateMovesInThatFramesTweenPhase) {
    runtime::Transform& t = NewTransform();
    Hook& hook = t.GetGameObject().AddComponent<Hook>();
    hook.onUpdate = [&] { tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear); };
    Step();
    EXPECT_FLOAT_EQ(t.GetPosition().x, 1.0f);
}

TEST_F(TweenTest, MadeInLateUpdateFirstMovesInTheNextFrame) {
    runtime::Transform& t = NewTransform();
    Hook& hook = t.GetGameObject().AddComponent<Hook>();
    hook.onLateUpdate = [&] { tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear); };
    Step();
    EXPECT_FLOAT_EQ(t.GetPosition().x, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(t.GetPosition().x, 1.0f);
}

TEST_F(TweenTest, MadeInACompletionCallbackFirstMovesInTheNextFrame) {
    runtime::Transform& first = NewTransform("First");
    runtime::Transform& second = NewTransform("Second");
    tweens.Move(first, {1, 0, 0}, kFrame).OnComplete([&] {
        tweens.Move(second, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    });
    Step();
    EXPECT_FLOAT_EQ(first.GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(second.GetPosition().x, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(second.GetPosition().x, 1.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstMoves) {
    runtime::Transform& t = NewTransform();
    Hook& hook = t.GetGameObject().AddComponent<Hook>();
    hook.onUpdate = [&] {
        tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
        t.SetPosition({2, 0, 0});  // later in the same Update: the tween starts from here
    };
    Step();
    EXPECT_FLOAT_EQ(t.GetPosition().x, 2.5f);
}

TEST_F(TweenTest, EndsBeforeAWaitOfTheSameLengthResumes) {
    runtime::Transform& t = NewTransform();
    Hook& hook = t.GetGameObject().AddComponent<Hook>();
    Waiter& waiter = t.GetGameObject().AddComponent<Waiter>();
    bool completed = false;
    hook.onUpdate = [&] {
        tweens.Move(t, {4, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
        waiter.StartRoutine(waiter.ReadAfter(1.0f, t));
    };
    Step(4);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(waiter.resumed);
    Step();
    ASSERT_TRUE(waiter.resumed);
    ExpectNear(waiter.seen, {4, 0, 0});
}

TEST_F(TweenTest, CallbacksRunAfterEveryTweenOfTheFrameHasMoved) {
    runtime::Transform& first = NewTransform("First");
    runtime::Transform& later = NewTransform("Later");
    float seen = -1.0f;
    tweens.Move(first, {1, 0, 0}, kFrame).OnComplete([&] { seen = later.GetPosition().x; });
    tweens.Move(later, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step();
    EXPECT_FLOAT_EQ(seen, 1.0f);
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveObject) {
    runtime::Transform& t = NewTransform();
    Tween handle = tweens.MoveLocalY(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    t.GetGameObject().SetActive(false);
    Step(2);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 2.0f);
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenTest, AdvancesByTheFramesDeltaTime) {
    runtime::Transform& t = NewTransform();
    tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    engine.StepFrame(0.5f);
    EXPECT_FLOAT_EQ(t.GetPosition().x, 2.0f);
    engine.StepFrame(0.125f);
    EXPECT_FLOAT_EQ(t.GetPosition().x, 2.5f);
}

}  // namespace
}  // namespace sorvi::tween::testing
