#include <gtest/gtest.h>

#include <vector>

#include "ReelInFixture.h"

namespace sorvi::game::testing {
namespace {

class KailPancingTest : public ReelInTest {
protected:
    // Shows the panel with the game not counting, so that only the flag is watched.
    void ShowIdle() {
        Show();
        game->AktifMancing = false;
        game->StopAllRoutines();  // the zone stays where the test puts it
    }
    void PlaceZone(float x, float y) { zone->GetTransform().SetLocalPosition({x, y, 0.0f}); }
    // Two fixed steps (the frames are shorter than a step).
    void Steps() { engine.RunFrames(3); }
};

TEST_F(KailPancingTest, ThePaddleTargetSetsTheFlagOnEnterAndStayAndClearsItOnExit) {
    ShowIdle();
    Steps();
    EXPECT_FALSE(game->KenaPancing);
    PlaceZone(0.0f, 0.45f);  // over the marker at (0, 0.4)
    Steps();
    EXPECT_TRUE(game->KenaPancing);
    game->KenaPancing = false;
    Steps();
    EXPECT_TRUE(game->KenaPancing) << "a stay sets it again";
    PlaceZone(0.0f, -0.3f);
    Steps();
    EXPECT_FALSE(game->KenaPancing);
}

TEST_F(KailPancingTest, ContactsWithOtherObjectsAreIgnored) {
    runtime::GameObject& weed = engine.CreateObject("Weed", &panel->GetTransform());
    weed.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
    auto& box = weed.AddComponent<physics::BoxCollider2D>();
    box.size = {1.0f, 0.2f};
    box.isTrigger = true;
    ShowIdle();
    weed.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    Steps();
    EXPECT_FALSE(game->KenaPancing) << "entering another trigger";
    PlaceZone(0.0f, 0.4f);
    Steps();
    weed.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
    Steps();
    EXPECT_TRUE(game->KenaPancing) << "leaving another trigger while on the zone";
}

TEST_F(KailPancingTest, WithoutItsGameOneErrorLineForAllTheContacts) {
    reporter->Pancing = nullptr;
    ShowIdle();
    PlaceZone(0.0f, 0.4f);
    engine.RunFrames(30);
    errors.Expect({"Gui_Mancing/Kail (KailPancing): contact with PaddleTarget ignored: Pancing is not set"});
    EXPECT_FALSE(game->KenaPancing);
}

// The whole game over its own physics: the zone drifts onto the marker, the overlap fills the bar.
TEST_F(KailPancingTest, TheZoneDriftingOntoTheMarkerWinsTheGame) {
    PlaceZone(0.0f, -0.4f);
    engine.GetRandom().QueueDraw(0.1);  // move
    engine.GetRandom().QueueDraw(0.4);  // height: the marker's
    engine.GetRandom().QueueDraw(5.0);  // pause
    Show();
    int frames = 0;
    while (controller->calls.empty() && frames < 200) {
        engine.StepFrame();
        ++frames;
    }
    EXPECT_EQ(controller->calls, std::vector<bool>{true});
    EXPECT_GT(frames, 24) << "it was off target while the zone moved";
    EXPECT_LT(frames, 60);
}

}  // namespace
}  // namespace sorvi::game::testing
