/*
 * Drives a published SorviDevAdsManager against the simulated advert service and reads the effects
 * from two reward counters, the log and the error lines. The fixture registers the classes, hooks
 * the counters and loads the first scene before a test body starts, so the tests find a manager
 * already published. A test sets the simulated availability and outcome first, then makes its
 * request and steps frames, because a reward arrives only on a later frame than the request. The
 * last test leaves the manager aside and asks AdRewards directly.
 */
#include "game/ads/SorviDevAdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "common/AssertTrap.h"
#include "common/DataSceneTest.h"
#include "game/ads/AdRewards.h"
#include "platform/advert/Adverts.h"
#include "platform/runtime/Assert.h"

namespace sorvi::game {
namespace {

// A manager in the first of two scenes, the second holding another; each reward counts its grants.
class AdsManager : public sorvi::testing::DataSceneTest {
protected:
    AdsManager() {
        // The scene texts below name their component by class, so the package is registered before
        // a scene is loaded.
        app::RegisterPackageWithNeeds(registry, "game_ads");
        auto& rewards = engine.GetService<AdRewards>();
        // Both hooks capture this fixture and write to its counters, so they may run only while it
        // is alive.
        rewards.Hook(AdRewards::kRefillTenaga, [this](runtime::Engine&) { ++refills; });
        rewards.Hook(AdRewards::kClaimDoubleDungeon, [this](runtime::Engine&) { ++doubles; });
        files["scenes/S.json"] =
            R"({"scene": "S", "objects": [{"name": "Ads", "components": [{"class": "SorviDevAdsManager"}]}]})";
        files["scenes/T.json"] =
            R"({"scene": "T", "objects": [{"name": "Ads2", "components": [{"class": "SorviDevAdsManager"}]}]})";
        files["build.json"] = R"({"scenes": ["scenes/S.json", "scenes/T.json"]})";
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow. When the list fails to load, the install is skipped.
        EXPECT_TRUE(content.LoadBuildList("build.json", problems) && content.InstallBuildList());
        engine.GetScenes().LoadScene(0);
        engine.StepFrame();
    }

    // Dereferences without a check, so call it only while a manager is published.
    SorviDevAdsManager& Manager() { return *SorviDevAdsManager::instance.Value().Get(); }
    // The reference reaches the service's own settings, so an assignment through it affects the
    // requests made afterwards.
    advert::SimulatedAdvertSettings& Simulated() {
        return engine.GetService<advert::Adverts>().Simulated().Settings();
    }

    int refills = 0;
    int doubles = 0;
};

// One request: the code passed, how the simulated video behaves, the two counters expected
// afterwards and whether a video was shown at all.
struct CodeCase {
    const char* name;
    const char* code;
    bool available;
    bool watched;
    int refills;
    int doubles;
    bool shown;
};

// A video closed early is still shown but grants nothing. Without an available video, or with a
// code that does not match exactly, nothing is shown either; "refilltenaga" fails on its case
// alone.
const CodeCase kCodeCases[] = {
    {"RefillWatched", "RefillTenaga", true, true, 1, 0, true},
    {"DoubleWatched", "ClaimDoubleDungeon", true, true, 0, 1, true},
    {"RefillClosedEarly", "RefillTenaga", true, false, 0, 0, true},
    {"DoubleClosedEarly", "ClaimDoubleDungeon", true, false, 0, 0, true},
    {"DoubleWithoutAVideo", "ClaimDoubleDungeon", false, true, 0, 0, false},
    {"RefillWithoutAVideo", "RefillTenaga", false, true, 0, 0, false},
    {"CodeInLowerCase", "refilltenaga", true, true, 0, 0, false},
    {"UnknownCode", "DoubleGold", true, true, 0, 0, false},
    {"EmptyCode", "", true, true, 0, 0, false},
};

class AdsCode : public AdsManager, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(AdsCode, GrantsOnlyAKnownCodesRewardForAWatchedVideoAFrameLater) {
    const CodeCase& c = GetParam();
    Simulated().rewardedAvailable = c.available;
    Simulated().outcome =
        c.watched ? advert::RewardedOutcome::WatchedToEnd : advert::RewardedOutcome::ClosedEarly;
    Manager().Iklan_Rewards(c.code);
    // The counters only go up, so a sum of 0 proves that neither reward ran.
    EXPECT_EQ(refills + doubles, 0) << "never from inside the request";
    engine.StepFrame();
    engine.StepFrame();
    EXPECT_EQ(refills, c.refills);
    EXPECT_EQ(doubles, c.doubles);
    // Comparing with 1 rather than testing for presence also catches a video shown twice for one
    // request.
    EXPECT_EQ(engine.GetLog().Count("Advert: rewarded shown"), c.shown ? 1u : 0u);
}

// The case name becomes part of the test name, where gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AdsCode, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManager, AnInterstitialIsShownAtOnce) {
    Manager().Iklan_Inters();
    EXPECT_TRUE(engine.GetLog().Contains("Advert: interstitial shown"));
}

TEST_F(AdsManager, TheFirstManagerSurvivesLoadsAndInitializesTheServiceOnce) {
    SorviDevAdsManager* first = &Manager();
    // The second scene brings its own manager, Ads2, which finds the first one still published.
    engine.GetScenes().LoadScene(1);
    engine.StepFrame();
    engine.StepFrame();
    EXPECT_EQ(SorviDevAdsManager::instance.Value().Get(), first);
    EXPECT_EQ(engine.GetLoadedScene().FindPath("Ads2"), nullptr) << "the newcomer removes its own object";
    EXPECT_NE(engine.GetKeptAliveScene().FindPath("Ads"), nullptr);
    // The count covers the whole log, including the fixture's own load, so the newcomer must not
    // have initialized the service again.
    EXPECT_EQ(engine.GetLog().Count("Advert: initialize"), 1u);
}

TEST_F(AdsManager, AWatchedVideoWithoutAHookedRewardIsOneErrorLine) {
    // Hooking null takes out the counter that the constructor put in, while the code itself stays
    // known.
    engine.GetService<AdRewards>().Hook(AdRewards::kRefillTenaga, nullptr);
    Manager().Iklan_Rewards("RefillTenaga");
    engine.RunFrames(2);
    errors.Expect({"Ads (SorviDevAdsManager): RefillTenaga: no reward is hooked in for \"RefillTenaga\""});
    EXPECT_EQ(refills, 0);
}

TEST_F(AdsManager, OnlyAKnownCodeTakesAReward) {
    // The trap stands before the call so that it holds the message of the failed assertion.
    sorvi::testing::AssertTrap trap;
    EXPECT_THROW(engine.GetService<AdRewards>().Hook("DoubleGold", [this](runtime::Engine&) { ++refills; }),
                 runtime::ProgrammerError);
    EXPECT_EQ(trap.Messages(),
              (std::vector<std::string>{"a reward is hooked only for a known activation code"}));
    // A refused hook leaves no entry behind and does not disturb the ones made earlier.
    EXPECT_FALSE(engine.GetService<AdRewards>().IsHooked("DoubleGold"));
    EXPECT_TRUE(engine.GetService<AdRewards>().IsHooked(AdRewards::kRefillTenaga));
}

}  // namespace
}  // namespace sorvi::game
