/*
 * Plays a panel's opening animation frame by frame and checks the scale, place, active state and
 * sound of its buttons, or of the panel itself, along the way. Make builds the scene from JSON
 * with the panel hidden, and Show activates it, which puts the targets in their start pose at
 * once; the movement comes only with later frames. Anything that must be in place for the first
 * showing therefore goes between Make and Show. Hide followed by Show exercises what a second
 * showing keeps and what it starts afresh.
 */
#include "game/interface/AnimasiUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelsFixture.h"
#include "platform/render/AudioService.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

// The length of a StepFrame() without an argument, as these tests count it; 30 such frames make
// the 0.5 s used below.
constexpr float kFrame = 1.0f / 60.0f;

// A hidden panel "Panel" at local (0, 50, 0) with buttons A, B and C, and the sound player.
class PanelAnimation : public PanelsFixture {
protected:
    // `options`: the AnimasiUI fields beyond the button list, as JSON members.
    void Make(const std::string& options, bool listButtons = true) {
        // The text ends in a comma because it is spliced in ahead of "PilihanEase". Pass false for
        // `listButtons` when `options` brings its own Obj_TombolNya, so that the key is not
        // written twice, or when the panel animates itself.
        const std::string buttons = listButtons ? R"("Obj_TombolNya": [{"object": "Panel/A"},
            {"object": "Panel/B"}, {"object": "Panel/C"}], )"
                                                : "";
        // The linear ease keeps the scale equal to the elapsed share of the tween, which is what
        // Progress computes. `options` comes last, after a comma, so it must hold at least one
        // member and must not end in a comma.
        LoadOrFail(R"([
            {"name": "Suara", "components": [{"class": "AudioSource"}, {"class": "KumpulanSuara",
                "source": {"object": "Suara", "component": "AudioSource"}}]},
            {"name": "Panel", "active": false, "transform": {"position": [0, 50, 0]},
             "components": [{"class": "AnimasiUI", )" +
                   buttons + R"("PilihanEase": "Linear", )" + options + R"(}],
             "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}])");
    }
    AnimasiUI& Animasi() { return *Object("Panel").GetComponent<AnimasiUI>(); }
    void Show() { Object("Panel").SetActive(true); }
    void Hide() { Object("Panel").SetActive(false); }
    // The expected linear scale: 0 before `start`, 1 once `duration` has passed. With a start of
    // 0.1 and a duration of 0.3, an elapsed 0.25 gives 0.5.
    static float Progress(float elapsed, float start, float duration) {
        return std::clamp((elapsed - start) / duration, 0.0f, 1.0f);
    }
};

TEST_F(PanelAnimation, ButtonsStartWaktuAnimasiApartAndAllRestWhenTheLastTweenEnds) {
    Make(R"("WaktuAnimasi": 0.1, "WaktuLamaAnimasi": 0.3)");
    Show();
    for (const char* button : {"Panel/A", "Panel/B", "Panel/C"}) {
        EXPECT_EQ(Scale(button), runtime::Vector3::Zero()) << button;
    }
    // The first button starts in the first frame after the showing; frame k has run k frames of it.
    const float tolerance = kFrame / 0.3f + 1e-4f;
    // The starts are 0, 0.1 and 0.2 s, so the last tween ends at 0.2 + 0.3 = 0.5 s, which is frame
    // 30.
    for (int k = 1; k <= 30; ++k) {
        engine.StepFrame();
        const float elapsed = static_cast<float>(k) * kFrame;
        for (int i = 0; i < 3; ++i) {
            const std::string button = std::string("Panel/") + static_cast<char>('A' + i);
            // The tolerance is one frame's share of the tween, about 0.056, so a button may start
            // a frame early or late, but not two.
            EXPECT_NEAR(Scale(button).x, Progress(elapsed, 0.1f * static_cast<float>(i), 0.3f), tolerance)
                << button << " in frame " << k;
        }
    }
    // 0.5 s after the first one started, all three rest at full size.
    for (const char* button : {"Panel/A", "Panel/B", "Panel/C"}) {
        // Compared exactly, unlike the values in flight: the end of a tween must leave no rounding
        // remainder.
        EXPECT_EQ(Scale(button), runtime::Vector3::One()) << button;
    }
}

TEST_F(PanelAnimation, DroppingButtonsStartAboveThePanelAndLandAtTheirPlace) {
    Make(R"("AnimasiPosisi": true, "WaktuAnimasi": 0.1, "WaktuLamaAnimasi": 0.3)");
    Show();
    EXPECT_EQ(Position("Panel/A"), (runtime::Vector3{0, 750, 0})) << "the panel's y + 700";
    EXPECT_EQ(Scale("Panel/A"), runtime::Vector3::One()) << "dropping buttons keep their size";
    engine.StepFrame();
    EXPECT_LT(Position("Panel/A").y, 750.0f);
    // B is still waiting out its 0.1 s, yet it already sits at the raised start position.
    EXPECT_EQ(Position("Panel/B").y, 750.0f);
    engine.RunSeconds(0.5f);
    for (const char* button : {"Panel/A", "Panel/B", "Panel/C"}) {
        EXPECT_EQ(Position(button), runtime::Vector3::Zero()) << button;
    }
}

TEST_F(PanelAnimation, TheFirstWaitDelaysTheFirstButtonByWaktuTungguAndAFrame) {
    Make(R"("TungguDulu": true, "WaktuTunggu": 0.5, "WaktuLamaAnimasi": 0.2)");
    Show();
    // Stopping half a frame short keeps the check clear of the frame in which the wait ends, so
    // rounding in the summed frame times cannot decide it.
    engine.RunSeconds(0.5f - kFrame / 2);
    EXPECT_EQ(Scale("Panel/A").x, 0.0f);
    engine.RunFrames(2);  // the wait ends, then the zero wait
    EXPECT_GT(Scale("Panel/A").x, 0.0f);
}

TEST_F(PanelAnimation, AutoCloseHidesTheFirstShowingWithoutAnimatingAndAnimatesTheSecond) {
    Make(R"("AutoClose": true, "WaktuLamaAnimasi": 0.2)");
    Show();
    // No frame has been stepped yet: the panel hides itself, and clears the flag, during the
    // activation. That is why the second Show needs no Hide before it.
    EXPECT_FALSE(Object("Panel").IsActiveSelf());
    EXPECT_FALSE(Animasi().AutoClose);
    EXPECT_EQ(Animasi().RunningRoutineCount(), 0u);
    EXPECT_EQ(Scale("Panel/A"), runtime::Vector3::Zero()) << "put in its start pose all the same";
    Show();
    EXPECT_TRUE(Object("Panel").IsActiveSelf());
    // Only A is checked, since the gap between buttons is left at its default here and the first
    // button does not depend on it.
    engine.RunSeconds(0.3f);
    EXPECT_EQ(Scale("Panel/A"), runtime::Vector3::One());
}

TEST_F(PanelAnimation, TakingTheChildrenTwiceListsEachOnce) {
    // B is listed by hand and is also a child, so it would appear twice if taking the children did
    // not skip buttons already in the list. The second showing takes them once more.
    Make(R"("AutoAmbilChild": true, "Obj_TombolNya": [{"object": "Panel/B"}], "WaktuLamaAnimasi": 0.1)",
         false);
    Show();
    Hide();
    Show();
    std::vector<std::string> names;
    for (const auto& button : Animasi().Obj_TombolNya) {
        names.push_back(button->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "C"})) << "the listed one first, then child order";
}

TEST_F(PanelAnimation, ADisabledButtonIsHiddenUntilItsOwnAnimationStarts) {
    Make(R"("ObjDisableMode": true, "WaktuAnimasi": 0.1, "WaktuLamaAnimasi": 0.1)");
    Show();
    EXPECT_FALSE(Object("Panel/A").IsActiveSelf());
    engine.StepFrame();
    EXPECT_TRUE(Object("Panel/A").IsActiveSelf());
    EXPECT_FALSE(Object("Panel/B").IsActiveSelf());
    // One frame plus 0.1 s lies past B's start at 0.1 s and before C's at 0.2 s.
    engine.RunSeconds(0.1f);
    EXPECT_TRUE(Object("Panel/B").IsActiveSelf());
    EXPECT_FALSE(Object("Panel/C").IsActiveSelf());
}

TEST_F(PanelAnimation, ShowingAgainMidwayRestartsFromTheStartPose) {
    Make(R"("WaktuAnimasi": 0.1, "WaktuLamaAnimasi": 0.3)");
    Show();
    // At 0.15 s A is about halfway and B about a sixth grown, so both are caught in mid-tween.
    engine.RunSeconds(0.15f);
    ASSERT_GT(Scale("Panel/B").x, 0.0f);
    Hide();
    Show();
    EXPECT_EQ(Scale("Panel/A"), runtime::Vector3::Zero());
    EXPECT_EQ(Scale("Panel/B"), runtime::Vector3::Zero());
    // Longer than the 0.5 s of a whole run, so C at full size shows that the sequence ran again
    // from its first button.
    engine.RunSeconds(0.6f);
    EXPECT_EQ(Scale("Panel/C"), runtime::Vector3::One());
}

TEST_F(PanelAnimation, EachButtonPlaysTheCustomSoundAsItStarts) {
    Make(R"("CustomSuara": true, "SuaraCustom": {"asset": "assets/Klik.json"}, "WaktuAnimasi": 0.1,
            "WaktuLamaAnimasi": 0.1)");
    Show();
    auto& audio = engine.GetService<render::AudioService>();
    // Showing the panel makes no sound by itself; the plays come with the starts at 0, 0.1 and 0.2
    // s.
    EXPECT_EQ(audio.Plays().size(), 0u);
    engine.StepFrame();
    EXPECT_EQ(audio.Plays().size(), 1u);
    engine.RunSeconds(0.25f);
    EXPECT_EQ(audio.Plays().size(), 3u);
}

TEST_F(PanelAnimation, ASelfAnimatingPanelGrowsFromNothingToItsCapturedSize) {
    Make(R"("DiriSendiri": true, "WaktuLamaAnimasi": 0.2)", false);
    // Set before the first showing, which captures it. A size other than one tells a return to the
    // captured size from a plain growth to one.
    Object("Panel").GetTransform().SetLocalScale({2, 2, 1});
    Show();
    EXPECT_EQ(Animasi().SaveSize, (runtime::Vector3{2, 2, 1}));
    EXPECT_EQ(Scale("Panel"), runtime::Vector3::Zero());
    engine.RunSeconds(0.25f);
    EXPECT_EQ(Scale("Panel"), (runtime::Vector3{2, 2, 1}));
    Hide();
    Show();  // SaveSize stays what the first showing captured
    EXPECT_EQ(Animasi().SaveSize, (runtime::Vector3{2, 2, 1}));
    EXPECT_EQ(Scale("Panel"), runtime::Vector3::Zero());
}

TEST_F(PanelAnimation, ASelfAnimatingPanelThatDropsInComesBackToItsPlaceEveryShowing) {
    Make(R"("DiriSendiri": true, "AnimasiPosisi": true, "WaktuLamaAnimasi": 0.2)", false);
    Show();
    EXPECT_EQ(Position("Panel"), (runtime::Vector3{0, 750, 0}));
    EXPECT_EQ(Scale("Panel"), runtime::Vector3::One()) << "it keeps its size";
    // Halfway down, at a y of about 400. A start measured from there would be 1100 instead of 750.
    engine.RunSeconds(0.1f);
    Hide();
    Show();  // shown again midway: it starts above its place, not above where it was
    EXPECT_EQ(Position("Panel"), (runtime::Vector3{0, 750, 0}));
    engine.RunSeconds(0.25f);
    EXPECT_EQ(Position("Panel"), (runtime::Vector3{0, 50, 0}));
    EXPECT_EQ(Scale("Panel"), runtime::Vector3::One());
}

TEST_F(PanelAnimation, AButtonThatIsNotSetIsLeftOutWithOneErrorLine) {
    // The null entry takes index 1, the number the error line names, and A before it still
    // animates.
    Make(R"("Obj_TombolNya": [{"object": "Panel/A"}, null], "WaktuLamaAnimasi": 0.1)", false);
    Show();
    errors.Expect({"Panel (AnimasiUI): Obj_TombolNya[1] is not set; that button is left out"});
    engine.RunSeconds(0.2f);
    EXPECT_EQ(Scale("Panel/A"), runtime::Vector3::One());
}

}  // namespace
}  // namespace sorvi::game
