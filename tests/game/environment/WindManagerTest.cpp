/*
 * Drives WindManager in quarter-second frames and checks its angle helpers, the vector it gives
 * out and the cycle of heading changes. Each change draws a number of degrees from the engine's
 * random queue and moves windDirection along windRotationCurve to the new heading, while the
 * manager measures the turn per frame as currentRotationSpeed. That speed feeds back into the
 * length of the vector. Tests queue their draws before the first frame, because the first frame
 * already begins a change.
 */
#include "game/environment/WindManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::game {
namespace {

constexpr float kDegree = 0.017453292f;

// Both keys carry a slope of 1, the slope of the straight line between them, so the curve returns
// the progress itself.
render::AnimationCurve Linear() {
    return {{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
}

// A manager with a linear change curve, made in code; frames of a quarter second make the progress of
// a change exact (a change of 4 s takes 16 frames).
class Wind : public ::testing::Test {
protected:
    Wind() : manager(engine.CreateObject("Angin").AddComponent<WindManager>()) {
        manager.windRotationCurve = Linear();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(kFrame);
        }
    }
    // Queued draws are taken one per change of heading.
    size_t DrawsTaken(size_t queued) { return queued - engine.GetRandom().QueuedDraws(); }

    static constexpr float kFrame = 0.25f;
    // Must stay declared before errors and manager: members are built in declaration order and
    // both are made from the engine.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    WindManager& manager;
};

// The result runs from 0 up to but not including 360, for several turns in either direction too:
// -725 plus three turns is 355.
TEST(WindAngles, Clamp0360BringsDegreesIntoOneTurn) {
    const struct {
        float in, out;
    } cases[] = {{370.0f, 10.0f},
                 {-30.0f, 330.0f},
                 {360.0f, 0.0f},
                 {720.0f, 0.0f},
                 {0.0f, 0.0f},
                 {20.0f, 20.0f},
                 {-360.0f, 0.0f},
                 {359.5f, 359.5f},
                 {-725.0f, 355.0f},
                 // a hair below 0 would round to 360 itself, which is not below a turn
                 {-1e-6f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(WindManager::Clamp0360(c.in), c.out) << c.in;
    }
}

// For the shader the heading is taken from 360 without wrapping, so a heading of 0 gives 360 and a
// quarter turn gives 270.
TEST_F(Wind, TheHeadingInDegreesIsMeasuredTheOtherWayForTheShader) {
    const struct {
        float heading;  // radians
        bool forShader;
        float degrees;
    } cases[] = {{0.0f, false, 0.0f},
                 {0.0f, true, 360.0f},
                 {1.5707964f, false, 90.0f},
                 {1.5707964f, true, 270.0f},
                 {6.2831855f, true, 0.0f}};
    for (const auto& c : cases) {
        manager.windDirection = c.heading;
        EXPECT_NEAR(manager.GetWindDirectionEuler(c.forShader), c.degrees, 1e-3f)
            << c.heading << (c.forShader ? " for the shader" : "");
    }
}

TEST_F(Wind, TheVectorShrinksWhileTheHeadingTurnsAndIsLogged) {
    const struct {
        float speed;  // radians per frame
        float coefficient;
        const char* line;
    } cases[] = {
        {0.0f, 0.05f, "Current coefficient: 0.05, Current rotation speed: 0, rotating?: False"},
        {1e-4f, 0.05f, "Current coefficient: 0.05, Current rotation speed: 0.0001, rotating?: False"},
        {-1e-4f, 0.05f, "Current coefficient: 0.05, Current rotation speed: -0.0001, rotating?: False"},
        {0.1f, 0.04f, "Current coefficient: 0.04, Current rotation speed: 0.1, rotating?: True"},
        {-0.2f, 0.01f, "Current coefficient: 0.009999998, Current rotation speed: -0.2, rotating?: True"},
        {0.5f, -0.2f, "Current coefficient: -0.2, Current rotation speed: 0.5, rotating?: True"},
        // plain decimals, never an exponent
        {2e-5f, 0.05f, "Current coefficient: 0.05, Current rotation speed: 0.00002, rotating?: False"},
    };
    manager.windDirection = 1.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        manager.currentRotationSpeed = c.speed;
        // Cleared for each case so that the log holds just the line of the one call below.
        engine.GetLog().Clear();
        const runtime::Vector4 v = manager.GetWindDirectionVector();
        EXPECT_NEAR(v.x, c.coefficient * std::cos(1.0f), 1e-6f);
        EXPECT_NEAR(v.y, c.coefficient * std::sin(1.0f), 1e-6f);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.w, 0.0f);
        ASSERT_EQ(engine.GetLog().Texts(), std::vector<std::string>{c.line});
    }
}

TEST_F(Wind, AWindThatDidNotTurnInTheLastFrameHasTheBaseLength) {
    manager.windDirection = 2.5f;
    manager.windRotationCurve = {};  // reads 0: the changes hold the heading
    Frames(1);
    EXPECT_FLOAT_EQ(manager.currentRotationSpeed, 2.5f) << "measured from the previous heading, 0 at first";
    const runtime::Vector4 first = manager.GetWindDirectionVector();
    // The speed of 2.5 gives 0.05 - 6.25 = -6.2. A length has no sign, so the expected value needs
    // the abs.
    EXPECT_NEAR(std::hypot(first.x, first.y), std::abs(0.05f - 2.5f * 2.5f), 1e-5f);
    Frames(1);
    const runtime::Vector4 still = manager.GetWindDirectionVector();
    EXPECT_NEAR(std::hypot(still.x, still.y), 0.05f, 1e-7f);
}

// 350 plus 30 is brought back to 20 degrees, and the heading then moves straight from 350 down to
// 20. Half way is 185 degrees, about 3.23 radians.
TEST_F(Wind, AChangeFrom350By30DegreesTakesTheLongWayAndStopsBeforeItsEnd) {
    manager.windDirection = 350.0f * kDegree;
    manager.windTransitionTime = 4;
    // Long enough that no second change begins within the frames of this test.
    manager.transitionTime = 100;
    engine.GetRandom().QueueDraw(30);
    const float start = manager.windDirection;
    const float target = 20.0f * kDegree;
    Frames(1);
    EXPECT_FLOAT_EQ(manager.windDirection, start) << "the curve is at 0 when the change starts";
    EXPECT_TRUE(manager.waiting);
    Frames(8);  // t = 0.5
    EXPECT_NEAR(manager.windDirection, (start + target) / 2.0f, 1e-4f);
    EXPECT_NEAR(manager.windDirection, 3.23f, 0.01f) << "through pi, not through 0";
    Frames(8);  // t = 1: the change ends without a last step
    // Sixteen frames make 4 s, but the frame that reaches progress 1 writes nothing, so the
    // heading keeps the value of step 15: 350 - 330 * 15 / 16, about 40.6 degrees instead of 20.
    EXPECT_NEAR(manager.windDirection, start + (target - start) * 15.0f / 16.0f, 1e-4f);
    Frames(4);
    EXPECT_NEAR(manager.windDirection, start + (target - start) * 15.0f / 16.0f, 1e-4f) << "it holds";
    EXPECT_FLOAT_EQ(manager.currentRotationSpeed, 0.0f);
}

TEST_F(Wind, TheRotationSpeedIsTheHeadingsChangeSinceTheLastFrame) {
    manager.windDirection = 1.0f;
    manager.windTransitionTime = 4;
    engine.GetRandom().QueueDraw(40);  // a target 40 degrees on
    Frames(3);                         // the first frame starts the change, the second takes its first step
    // A 4 s change has 16 steps, so 40 degrees make 2.5 degrees a step. After three frames the
    // heading has taken two steps, but the update of the third frame ran before the second step
    // and measured the first.
    const float step = 40.0f * kDegree / 16.0f;
    EXPECT_NEAR(manager.currentRotationSpeed, step, 1e-5f);
    EXPECT_NEAR(manager.previousWindDirection, manager.windDirection - step, 1e-5f)
        << "the change steps after the frame's update";
}

// Changes begin in frames 1, 10 and 19. Eight quarter-second frames of waiting count from the
// start of a change, and the frame after them begins the next. The 1 s change runs within that
// wait and does not lengthen it.
TEST_F(Wind, AChangeBeginsEachTransitionTimeAfterTheLastEnded) {
    manager.windTransitionTime = 1;
    manager.transitionTime = 2;
    // More draws than the 19 frames can use, so the queue does not run dry and the count stays
    // exact.
    for (int i = 0; i < 10; ++i) {
        engine.GetRandom().QueueDraw(-45 + i);
    }
    EXPECT_FALSE(manager.waiting) << "before the first frame";
    const struct {
        int frames;    // frames run so far
        size_t draws;  // changes begun
    } timeline[] = {{1, 1}, {8, 1}, {9, 1}, {10, 2}, {18, 2}, {19, 3}};
    int run = 0;
    for (const auto& step : timeline) {
        Frames(step.frames - run);
        run = step.frames;
        // The wait of 2 s ends in the frame at 2.0 s; the next frame starts the next change.
        EXPECT_EQ(DrawsTaken(10), step.draws) << "after " << step.frames << " frames";
    }
}

TEST_F(Wind, HidingTheObjectEndsTheCycleAndShowingItStartsANewOne) {
    engine.GetRandom().QueueDraw(1);
    engine.GetRandom().QueueDraw(2);
    engine.GetRandom().QueueDraw(3);
    Frames(1);
    // Hiding clears waiting at once, before another frame runs, and the first frame after showing
    // takes the second draw.
    manager.GetGameObject().SetActive(false);
    EXPECT_FALSE(manager.waiting);
    manager.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(DrawsTaken(3), 2u);

    // Disabling only the component leaves the running cycle alone: no second one on top.
    manager.SetEnabled(false);
    manager.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(DrawsTaken(3), 2u);
}

TEST_F(Wind, AChangeOfNoLengthTakesOneStepWithOneErrorLine) {
    // Keeps the fixture's own manager from taking the draw queued for the other one.
    manager.SetEnabled(false);
    for (const int length : {0, -3}) {
        SCOPED_TRACE(length);
        runtime::GameObject& object = engine.CreateObject("Lain");
        WindManager& other = object.AddComponent<WindManager>();
        other.windRotationCurve = {{{0.0f, 0.5f, 0.0f, 0.0f}}};  // half way at once
        other.windDirection = 1.0f;
        other.windTransitionTime = length;
        // With no wait between changes, new ones keep coming during the 20 frames below, which
        // would show a repeated error line or routines piling up.
        other.transitionTime = 0;
        engine.GetRandom().QueueDraw(10);
        Frames(1);
        errors.Expect({"Lain (WindManager): a change of heading must last more than 0 seconds, found " +
                       std::to_string(length) + "; each change takes one step"});
        // The curve reads 0.5 from the start, so the single step covers 5 of the 10 drawn degrees.
        EXPECT_NEAR(other.windDirection, 1.0f + 5.0f * kDegree, 1e-5f);
        Frames(20);
        errors.ExpectNone();
        EXPECT_LE(other.RunningRoutineCount(), 1u) << "no change is left running";
        engine.Destroy(object);
        engine.GetRandom().ClearQueue();
        // Lets the destroyed object go before the next length makes its own.
        Frames(1);
    }
}

}  // namespace
}  // namespace sorvi::game
