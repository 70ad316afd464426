#pragma once
#include <cstdint>
#include <vector>

#include "platform/advert/AdvertService.h"
#include "platform/runtime/Fwd.h"

namespace sorvi::advert {

// How a rewarded video shown by the simulated service ends.
enum class RewardedOutcome {
    WatchedToEnd,  // the callback receives true
    ClosedEarly,   // the callback receives false
};

// The answers the simulated service gives; scenarios change them with `advert available|unavailable`
// and `advert complete|close`.
struct SimulatedAdvertSettings {
    bool rewardedAvailable = true;
    RewardedOutcome outcome = RewardedOutcome::WatchedToEnd;
    int deliveryFrames = 1;  // frames between a request and its callback; values below 1 count as 1
};

// The built-in headless provider: shows nothing, writes one plain Info line per request (the exact
// texts are in docs/adverts.md) and delivers rewarded outcomes from the engine's input phase.
class SimulatedAdvertService final : public AdvertService {
public:
    explicit SimulatedAdvertService(runtime::Engine& engine);

    SimulatedAdvertSettings& Settings() { return mSettings; }
    const SimulatedAdvertSettings& Settings() const { return mSettings; }
    bool IsInitialized() const { return mInitialized; }
    size_t PendingCallbacks() const { return mPending.size(); }

    void Initialize() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(RewardedCallback onFinished) override;

    // Calls the callbacks that are due in this frame, in request order. Run by Adverts each frame.
    void DeliverDue();

private:
    struct Pending {
        int64_t dueFrame;
        bool completed;
        RewardedCallback callback;
    };
    void Write(const char* text);

    runtime::Engine& mEngine;
    SimulatedAdvertSettings mSettings;
    bool mInitialized = false;
    std::vector<Pending> mPending;
};

}  // namespace sorvi::advert
