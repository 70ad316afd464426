#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReelInFixture.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game::testing {
namespace {

// The frame (counted from 1 from now) in which the next end call came, or 0 for none in
// `limit` frames.
int FramesUntilEnd(runtime::Engine& engine, const StandInController& controller, int limit) {
    const size_t before = controller.calls.size();
    for (int frame = 1; frame <= limit; ++frame) {
        engine.StepFrame();
        if (controller.calls.size() != before) {
            return frame;
        }
    }
    return 0;
}

struct EndCase {
    const char* name;
    bool onTarget;
    int endFrame;  // progress moves 0.03 up or 0.04 down per frame from 0.3
    bool won;
    float final;
};

class ReelInEndTest : public ReelInTest, public ::testing::WithParamInterface<EndCase> {};

// The marker is kept on (or off) target by the flag alone: the zone never meets it, and the start
// leaves KenaPancing as it was.
TEST_P(ReelInEndTest, ProgressMovesPerFrameAndEndsTheGameOnce) {
    const EndCase& c = GetParam();
    game->KenaPancing = c.onTarget;
    Show();
    EXPECT_TRUE(game->AktifMancing);
    EXPECT_FLOAT_EQ(game->ValueMancing, 0.3f);
    EXPECT_EQ(game->KenaPancing, c.onTarget) << "the start does not reset the flag";

    EXPECT_EQ(FramesUntilEnd(engine, *controller, 100), c.endFrame);
    EXPECT_EQ(controller->calls, std::vector<bool>{c.won});
    EXPECT_FALSE(game->AktifMancing);
    EXPECT_EQ(game->ValueMancing, c.final) << "set exactly, not left past the end";
    EXPECT_EQ(slider->GetValue(), c.final) << "the slider shows the end value in the frame that ended";

    // The panel stays shown (this controller does not hide it): progress stays frozen.
    engine.RunFrames(30);
    EXPECT_EQ(controller->calls.size(), 1u);
    EXPECT_EQ(game->ValueMancing, c.final);
    EXPECT_EQ(slider->GetValue(), c.final);
}

TEST_P(ReelInEndTest, ProgressDoesNotDependOnTheFrameTime) {
    const EndCase& c = GetParam();
    game->KenaPancing = c.onTarget;
    Show();
    int frames = 0;
    while (controller->calls.empty() && frames < 100) {
        engine.StepFrame(frames % 2 == 0 ? 0.005f : 0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, c.endFrame);
}

INSTANTIATE_TEST_SUITE_P(Examples, ReelInEndTest,
                         ::testing::Values(EndCase{"OnTargetLandsInThe24thFrame", true, 24, true, 1.0f},
                                           EndCase{"OffTargetIsLostInThe8thFrame", false, 8, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReelInTest, TheControllerHidingThePanelEndsTheGameAndAShowStartsANewOne) {
    controller->hidePanel = true;
    game->KenaPancing = true;
    Show();
    ASSERT_EQ(FramesUntilEnd(engine, *controller, 100), 24);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(game->RunningRoutineCount(), 0u) << "hiding ends the zone routine";

    // Between games the marker moved and kept its velocity; the next game puts it back at the top.
    marker->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    marker->SetVelocity({0.0f, 2.0f});
    game->KenaPancing = false;
    Show(1);
    EXPECT_TRUE(game->AktifMancing);
    EXPECT_FLOAT_EQ(game->ValueMancing, 0.3f);
    EXPECT_EQ(marker->GetTransform().GetLocalPosition(), runtime::Vector3(0.0f, 0.4f, 0.0f));
    EXPECT_FLOAT_EQ(marker->GetVelocity().y, 2.0f) << "its velocity is not changed";
    EXPECT_EQ(game->RunningRoutineCount(), 1u);
    ASSERT_EQ(FramesUntilEnd(engine, *controller, 100), 8);
    EXPECT_EQ(controller->calls, (std::vector<bool>{true, false}));
}

TEST_F(ReelInTest, ATapPushesTheMarkerUpAndPlaysThePullEvenAfterTheEnd) {
    game->KenaPancing = true;
    Show();
    engine.RunFrames(23);
    ASSERT_TRUE(game->AktifMancing);
    // A tap in the frame that ends the game.
    engine.GetInput().QueuePointerDown();
    engine.StepFrame();
    ASSERT_EQ(controller->calls.size(), 1u);
    EXPECT_EQ(animator->CurrentStateName(), "Tarik");
    // The force is spread over the next 2D step: 50 N on 1 kg for 0.02 s.
    engine.RunFrames(2);
    EXPECT_NEAR(marker->GetVelocity().y, 1.0f, 1e-4f);

    // Taps are taken for as long as the panel is shown.
    animator->Play("Idle");
    engine.GetInput().QueuePointerDown();
    engine.RunFrames(3);
    EXPECT_NEAR(marker->GetVelocity().y, 2.0f, 1e-4f);
    EXPECT_EQ(animator->CurrentStateName(), "Tarik");
    EXPECT_EQ(controller->calls.size(), 1u);
}

TEST_F(ReelInTest, WithoutATapNothingPushesOrPlays) {
    Show();
    engine.RunFrames(5);
    EXPECT_EQ(marker->GetVelocity().y, 0.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// The zone routine draws, in this order, the move time, the height and the pause.
TEST_F(ReelInTest, TheZoneMovesToADrawnHeightRestsAndMovesAgain) {
    engine.GetRandom().QueueDraw(0.5);   // move
    engine.GetRandom().QueueDraw(0.25);  // height
    engine.GetRandom().QueueDraw(0.3);   // pause
    engine.GetRandom().QueueDraw(0.2);   // next move
    engine.GetRandom().QueueDraw(-0.4);  // next height
    engine.GetRandom().QueueDraw(0.1);   // next pause
    zone->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    Show();
    EXPECT_EQ(ZoneY(), 0.0f) << "the first move begins in a later frame";
    engine.StepFrame();
    EXPECT_GT(ZoneY(), 0.0f);
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(ZoneY(), 0.25f);
    EXPECT_EQ(zone->GetTransform().GetLocalPosition().x, 5.0f) << "only the local y moves";
    engine.RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(ZoneY(), 0.25f) << "resting";
    engine.RunSeconds(0.1f);
    EXPECT_LT(ZoneY(), 0.25f) << "the next move is under way";
    engine.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(ZoneY(), -0.4f);
    EXPECT_EQ(engine.GetRandom().QueuedDraws(), 0u);
}

TEST_F(ReelInTest, ARowWithEqualBoundsGivesMovesAndPausesOfExactlyThatLength) {
    Show(1);  // row (0.5, 0.5): 30 frames moving, 30 resting, one frame to start the next move
    std::vector<int> moving;
    float last = ZoneY();
    for (int frame = 1; frame <= 200; ++frame) {
        engine.StepFrame();
        if (ZoneY() != last) {
            moving.push_back(frame);
        }
        last = ZoneY();
    }
    std::vector<int> expected;
    for (int start : {1, 62, 123, 184}) {
        for (int frame = start; frame < start + 30 && frame <= 200; ++frame) {
            expected.push_back(frame);
        }
    }
    EXPECT_EQ(moving, expected);
}

TEST_F(ReelInTest, ARowOutsideTheTableLeavesTheZoneStillAndTheGameCounting) {
    for (int level : {3, -1}) {
        SCOPED_TRACE(level);
        panel->SetActive(false);
        controller->calls.clear();
        game->KenaPancing = false;
        Show(level);
        engine.RunFrames(10);
        EXPECT_EQ(ZoneY(), 0.0f);
        EXPECT_EQ(controller->calls, std::vector<bool>{false});
        errors.Expect({"Gui_Mancing (SistemPancingTest): FungsiSpaceMancing ignored: index " +
                       std::to_string(level) + " is outside SpeedIkan (length 3)"});
    }
}

TEST_F(ReelInTest, MissingReferencesAreReportedAndTheRestGoesOn) {
    game->Obj_Kail = nullptr;
    game->ObjSpaceIkan = nullptr;
    game->SliderMancing = nullptr;
    game->KenaPancing = true;
    Show();
    engine.RunFrames(5);
    errors.Expect({"Gui_Mancing (SistemPancingTest): the marker is not placed: Obj_Kail is not set",
                   "Gui_Mancing (SistemPancingTest): progress not shown: SliderMancing is not set",
                   "Gui_Mancing (SistemPancingTest): FungsiSpaceMancing ignored: ObjSpaceIkan is not set"});
    engine.GetInput().QueuePointerDown();
    engine.StepFrame();
    errors.Expect({"Gui_Mancing (SistemPancingTest): tap ignored: Obj_Kail is not set"});
    EXPECT_EQ(animator->CurrentStateName(), "Tarik") << "the pull still plays";

    // Without a player, or a player without an animator, the tap still pushes.
    game->Obj_Kail = marker;
    controller->Player = nullptr;
    engine.GetInput().QueuePointerDown();
    engine.StepFrame();
    runtime::GameObject& statue = engine.CreateObject("Statue");
    controller->Player = &statue;
    engine.GetInput().QueuePointerDown();
    engine.StepFrame();
    errors.Expect(
        {"Gui_Mancing (SistemPancingTest): the pull animation ignored: the fishing controller "
         "has no Player",
         "Gui_Mancing (SistemPancingTest): the pull animation ignored: Statue has no Animator"});
    engine.RunFrames(2);
    EXPECT_GT(marker->GetVelocity().y, 0.0f);

    // With no controller at all the game still ends; the end call has nowhere to go.
    engine.Destroy(controller->GetGameObject());
    engine.RunFrames(30);
    EXPECT_FALSE(game->AktifMancing);
    EXPECT_EQ(game->ValueMancing, 1.0f);
    errors.Expect(
        {"Gui_Mancing (SistemPancingTest): the end of the game ignored: no ReelInHost is "
         "published"});
}

}  // namespace
}  // namespace sorvi::game::testing
