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
    // A coroutine that keeps the target by reference across the wait, so the transform has to
    // outlive it. The resumed flag tells whether seen holds a position that was really read.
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
    // Update comes before the tween phase of the same frame, so the tween gets the whole quarter
    // second at once and reaches a quarter of 4.
    hook.onUpdate = [&] { tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear); };
    Step();
    EXPECT_FLOAT_EQ(t.GetPosition().x, 1.0f);
}

TEST_F(TweenTest, MadeInLateUpdateFirstMovesInTheNextFrame) {
    runtime::Transform& t = NewTransform();
    Hook& hook = t.GetGameObject().AddComponent<Hook>();
    // LateUpdate comes after the tween phase, so this frame has no advance left for the new tween.
    hook.onLateUpdate = [&] { tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear); };
    Step();
    EXPECT_FLOAT_EQ(t.GetPosition().x, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(t.GetPosition().x, 1.0f);
}

TEST_F(TweenTest, MadeInACompletionCallbackFirstMovesInTheNextFrame) {
    runtime::Transform& first = NewTransform("First");
    runtime::Transform& second = NewTransform("Second");
    // The first tween lasts one frame. Its callback runs when the tweens of that frame have
    // already moved, so the second one has to wait.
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
    // 2 + 0.25 * (4 - 2) = 2.5. A start read at the call to Move would have been 0 and given 1.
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
    // The tween already advances in the frame that makes it, so it ends in the fourth frame, while
    // the wait started in the same Update is over in the fifth.
    Step(4);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(waiter.resumed);
    Step();
    ASSERT_TRUE(waiter.resumed);
    ExpectNear(waiter.seen, {4, 0, 0});
}

// At the game's frame rate the frame times sum a hair off the duration; the tween must still end in
// the frame before the routine's wait of the same length is over, on its end value, whichever path
// (the pose fast path or the general step) moves it.
TEST_F(TweenTest, EndsTheFrameBeforeAWaitOfTheSameLengthResumesAtTheGameFrameRate) {
    constexpr float kGameFrame = 1.0f / 60.0f;
    for (const float duration : {0.1f, 0.25f, 0.5f, 0.8f, 1.0f, 1.3f, 2.0f, 2.5f, 3.7f, 5.0f, 7.3f, 10.0f}) {
        SCOPED_TRACE(duration);
        // Each duration gets an engine of its own, so that no tween, routine or frame count
        // carries over from the one before.
        runtime::Engine frames;
        Tweens& service = frames.GetService<Tweens>();
        runtime::Transform& t = frames.CreateObject("Target").GetTransform();
        Hook& hook = t.GetGameObject().AddComponent<Hook>();
        Waiter& waiter = t.GetGameObject().AddComponent<Waiter>();
        float value = 0.0f;
        // Both stay at -1 until the callback runs, so a tween that never ended cannot match the
        // expected frame.
        int64_t poseEnded = -1;
        int64_t floatEnded = -1;
        hook.onUpdate = [&] {
            service.MoveLocalY(t, 10.0f, duration).SetEase(Ease::Linear).OnComplete([&] {
                poseEnded = frames.GetTime().FrameCount();
            });
            // The tween animates a local variable; the transform only serves as the target it
            // belongs to.
            service
                .TweenFloat(
                    t, [&] { return value; }, [&](float f) { value = f; }, 10.0f, duration)
                .SetEase(Ease::Linear)
                .OnComplete([&] { floatEnded = frames.GetTime().FrameCount(); });
            waiter.StartRoutine(waiter.ReadAfter(duration, t));
        };
        int64_t resumed = -1;
        float valueSeen = 0.0f;
        float ySeen = 0.0f;
        // The longest duration, 10 seconds, takes about 600 frames. The limit turns a routine that
        // never resumes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 1000 && resumed < 0; ++i) {
            frames.StepFrame(kGameFrame);
            if (waiter.resumed && resumed < 0) {
                // The count has already moved on when StepFrame returns. Taking one off gives the
                // number that the callbacks saw inside that frame.
                resumed = frames.GetTime().FrameCount() - 1;  // the frame just stepped
                valueSeen = value;
                ySeen = t.GetLocalPosition().y;
            }
        }
        ASSERT_GE(resumed, 0);
        EXPECT_EQ(poseEnded, resumed - 1);
        EXPECT_EQ(floatEnded, resumed - 1);
        // Compared exactly: the last step has to write the end value itself, not a result computed
        // from a progress just short of 1.
        EXPECT_EQ(ySeen, 10.0f);
        EXPECT_EQ(valueSeen, 10.0f);
    }
}

TEST_F(TweenTest, CallbacksRunAfterEveryTweenOfTheFrameHasMoved) {
    runtime::Transform& first = NewTransform("First");
    runtime::Transform& later = NewTransform("Later");
    float seen = -1.0f;
    // This tween is made first, so a callback run right after its own move would still see the
    // other transform at 0. Seeing 1 means that one had moved too.
    tweens.Move(first, {1, 0, 0}, kFrame).OnComplete([&] { seen = later.GetPosition().x; });
    tweens.Move(later, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step();
    EXPECT_FLOAT_EQ(seen, 1.0f);
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveObject) {
    runtime::Transform& t = NewTransform();
    Tween handle = tweens.MoveLocalY(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    // Switched off before the first frame, so both advances happen while the object is inactive.
    t.GetGameObject().SetActive(false);
    Step(2);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 2.0f);
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenTest, AdvancesByTheFramesDeltaTime) {
    runtime::Transform& t = NewTransform();
    tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Uses frame lengths other than kFrame: half a second gives 2, and another eighth gives 0.625
    // * 4 = 2.5.
    engine.StepFrame(0.5f);
    EXPECT_FLOAT_EQ(t.GetPosition().x, 2.0f);
    engine.StepFrame(0.125f);
    EXPECT_FLOAT_EQ(t.GetPosition().x, 2.5f);
}

}  // namespace
}  // namespace sorvi::tween::testing
