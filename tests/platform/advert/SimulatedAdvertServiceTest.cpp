/*
 * Exercises the advert service as callers get it through the Adverts engine service. Requests go
 * to the current provider, which is the simulated one unless another is installed, and a rewarded
 * request is answered by callback in a later frame, so tests step the engine and record when each
 * answer came. Settings on the simulated service pick availability, outcome and delay. The engine
 * log serves as the record of what the service did, and several tests compare it line by line.
 */
#include "common/ErrorLines.h"
#include "platform/advert/SimulatedAdvertService.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/advert/Adverts.h"
#include "platform/runtime/Engine.h"

namespace {

using sorvi::advert::Adverts;
using sorvi::advert::AdvertService;
using sorvi::advert::RewardedOutcome;
using sorvi::runtime::Component;
using sorvi::runtime::Engine;

// Provider is the service that game code would use, while Simulated always reaches the built-in
// one, whose settings the tests change.
class AdvertTest : public ::testing::Test {
protected:
    AdvertService& Provider() { return engine.GetService<Adverts>().Provider(); }
    sorvi::advert::SimulatedAdvertService& Simulated() { return engine.GetService<Adverts>().Simulated(); }

    // Each delivered outcome with the frame it arrived in.
    struct Delivery {
        bool completed;
        int64_t frame;
    };
    // The callback keeps a pointer to the fixture and appends to deliveries, so one Record per
    // request lets a test count the answers as well as read them.
    AdvertService::RewardedCallback Record() {
        return [this](bool completed) { deliveries.push_back({completed, engine.GetTime().FrameCount()}); };
    }

    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    std::vector<Delivery> deliveries;
};

TEST_F(AdvertTest, AvailabilityFollowsTheSetting) {
    Provider().Initialize();
    EXPECT_TRUE(Provider().IsRewardedVideoAvailable());
    // The setting is read at each query, so a change after Initialize takes effect at once. Each
    // query also logs its answer, which gives the three lines expected below.
    Simulated().Settings().rewardedAvailable = false;
    EXPECT_FALSE(Provider().IsRewardedVideoAvailable());
    EXPECT_EQ(engine.GetLog().Texts(),
              (std::vector<std::string>{"Advert: initialize", "Advert: rewarded available",
                                        "Advert: rewarded unavailable"}));
}

// The outcome setting decides what the callback receives; the callback never runs inside the request
// and arrives exactly once, in a later frame.
TEST_F(AdvertTest, RewardedOutcomeArrivesOnceInALaterFrame) {
    struct Case {
        RewardedOutcome outcome;
        bool completed;
        const char* line;
    };
    const std::array<Case, 2> cases{{{RewardedOutcome::WatchedToEnd, true, "Advert: rewarded completed"},
                                     {RewardedOutcome::ClosedEarly, false, "Advert: rewarded closed"}}};
    for (const Case& c : cases) {
        // A new engine for each case restarts the frame count at 0 and keeps the log to this
        // case's lines, so both can be compared exactly.
        Engine fresh;
        auto& service = fresh.GetService<Adverts>().Simulated();
        service.Settings().outcome = c.outcome;
        std::vector<std::pair<bool, int64_t>> got;
        service.Initialize();
        fresh.StepFrame();  // frame 0
        service.ShowRewardedVideo(
            [&](bool completed) { got.emplace_back(completed, fresh.GetTime().FrameCount()); });
        // Still empty right after the request, which shows that the callback was not run inside
        // ShowRewardedVideo.
        EXPECT_TRUE(got.empty());
        fresh.StepFrame();  // frame 1: the request belongs to it
        EXPECT_TRUE(got.empty());
        // Runs past the delivery frame on purpose, so a second answer would show up in the size
        // check.
        fresh.RunFrames(3);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, c.completed);
        // A request made between frames counts for the next frame to run, here 1, and with the
        // default delay the answer comes one frame later, in 2.
        EXPECT_EQ(got[0].second, 2);
        EXPECT_EQ(fresh.GetLog().Texts(),
                  (std::vector<std::string>{"Advert: initialize", "Advert: rewarded shown", c.line}));
    }
}

// A component asks during its Update; the answer comes in a later frame, before that frame's Update.
class Asker final : public Component {
public:
    void Update() override {
        ++updates;
        // Asks once only, in its first Update; otherwise a later request would overwrite the
        // recorded frames.
        if (updates == 1) {
            auto& ads = GetEngine().GetService<Adverts>().Provider();
            askedIn = GetEngine().GetTime().FrameCount();
            ads.ShowRewardedVideo([this](bool completed) {
                answer = completed;
                answeredIn = GetEngine().GetTime().FrameCount();
                // Stores how many Updates had run when the answer came. A value of 1 means that
                // the answer reached the component before its second Update.
                updatesBeforeAnswer = updates;
            });
        }
    }
    int updates = 0;
    int updatesBeforeAnswer = -1;
    int64_t askedIn = -1;
    int64_t answeredIn = -1;
    // Empty until the callback runs, which tells "no answer yet" apart from an answer of false.
    std::optional<bool> answer;
};

TEST_F(AdvertTest, RequestFromUpdateIsAnsweredInTheNextFrame) {
    Provider().Initialize();
    auto& asker = engine.CreateObject("Manager").AddComponent<Asker>();
    engine.RunFrames(3);
    ASSERT_TRUE(asker.answer.has_value());
    EXPECT_TRUE(*asker.answer);
    // A request made inside a running frame belongs to that frame, so unlike a request between
    // frames it is answered in the very next one.
    EXPECT_EQ(asker.answeredIn, asker.askedIn + 1);
    EXPECT_EQ(asker.updatesBeforeAnswer, 1);
}

TEST_F(AdvertTest, DeliveryDelayIsASetting) {
    Provider().Initialize();
    Simulated().Settings().deliveryFrames = 3;
    // Uses up frame 0, so the request below is counted for frame 1. The five frames that follow
    // are 1 to 5 and include the expected delivery in frame 1 + 3 = 4.
    engine.StepFrame();
    Provider().ShowRewardedVideo(Record());
    engine.RunFrames(5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].frame, 4);  // requested for frame 1, delivered three frames later
}

// A video that cannot be shown still answers once, with false, in a later frame.
TEST_F(AdvertTest, RefusedRewardedVideoAnswersFalse) {
    Provider().ShowRewardedVideo(Record());  // before Initialize
    Provider().ShowInterstitial();
    // Before Initialize the service reports no video even though the availability setting is still
    // at its default.
    EXPECT_FALSE(Provider().IsRewardedVideoAvailable());
    Provider().Initialize();
    Simulated().Settings().rewardedAvailable = false;
    Provider().ShowRewardedVideo(Record());
    // A refusal does not answer on the spot either, so callers can rely on the callback coming
    // after their request has returned.
    EXPECT_TRUE(deliveries.empty());
    engine.RunFrames(2);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_FALSE(deliveries[0].completed);
    EXPECT_FALSE(deliveries[1].completed);
    EXPECT_TRUE(engine.GetLog().Contains("Advert: rewarded refused: not initialized"));
    EXPECT_TRUE(engine.GetLog().Contains("Advert: interstitial refused: not initialized"));
    EXPECT_TRUE(engine.GetLog().Contains("Advert: rewarded refused: unavailable"));
    // Each refused request gives its reason when it is made and also logs the ordinary closed
    // line, so two refusals make two closed lines. The refused interstitial has no callback and
    // adds none.
    EXPECT_EQ(engine.GetLog().Count("Advert: rewarded closed"), 2u);
}

TEST_F(AdvertTest, InterstitialAndRepeatedInitializeAreLogged) {
    Provider().Initialize();
    // A second Initialize is harmless to the state but is still logged, with a different line.
    Provider().Initialize();
    Provider().ShowInterstitial();
    EXPECT_EQ(engine.GetLog().Texts(),
              (std::vector<std::string>{"Advert: initialize", "Advert: initialize (already initialized)",
                                        "Advert: interstitial shown"}));
}

// A failing callback is reported and does not stop the others.
TEST_F(AdvertTest, ThrowingCallbackIsContained) {
    Provider().Initialize();
    Provider().ShowRewardedVideo([](bool) { throw std::runtime_error("boom"); });
    // Throws an int, which a handler for std::exception alone would not catch. It has its own
    // wording in the log because there is no message to take from it.
    Provider().ShowRewardedVideo([](bool) { throw 1; });
    // Queued last, so it is answered only if both failures before it were contained.
    Provider().ShowRewardedVideo(Record());
    engine.RunFrames(2);
    EXPECT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(engine.GetLog().Contains("Advert: a rewarded callback failed: boom"));
    errors.Expect({"Advert: a rewarded callback failed: boom",
                   "Advert: a rewarded callback failed: an exception that is not a std::exception"});
}

// Counts the calls that reach an installed provider. The counter is held by reference because
// Install takes ownership of the provider, and the test still has to read the number from outside.
class CountingProvider final : public AdvertService {
public:
    explicit CountingProvider(int& calls) : mCalls(calls) {}
    void Initialize() override { ++mCalls; }
    void ShowInterstitial() override { ++mCalls; }
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo(RewardedCallback) override { ++mCalls; }

private:
    int& mCalls;
};

TEST_F(AdvertTest, InstalledProviderReplacesTheSimulatedOne) {
    int calls = 0;
    engine.GetService<Adverts>().Install(std::make_unique<CountingProvider>(calls));
    Provider().Initialize();
    Provider().ShowInterstitial();
    EXPECT_EQ(calls, 2);
    // The simulated service must not have seen the call to Initialize that went to the installed
    // provider.
    EXPECT_FALSE(Simulated().IsInitialized());
    // Installing null removes the custom provider and makes the simulated service current again;
    // it is the same object as before, hence the comparison of addresses.
    engine.GetService<Adverts>().Install(nullptr);
    EXPECT_EQ(&Provider(), &Simulated());
}

}  // namespace
