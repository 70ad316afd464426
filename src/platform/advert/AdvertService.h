#pragma once
#include <functional>

namespace sorvi::advert {

// What the game needs of an advertising provider. Every call is made on the main thread, and every
// completion callback is delivered on the main thread in a later frame than its request, never from
// inside the call that asked for it.
class AdvertService {
public:
    // Receives true when the rewarded video was watched to the end, false when it was closed early
    // or could not be shown.
    using RewardedCallback = std::function<void(bool completed)>;

    virtual ~AdvertService() = default;

    // Prepares the provider; called once, by the first advert manager.
    virtual void Initialize() = 0;
    // Shows an interstitial advert; nothing is reported back.
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // Shows a rewarded video; `onFinished` is called exactly once, in a later frame.
    virtual void ShowRewardedVideo(RewardedCallback onFinished) = 0;
};

}  // namespace sorvi::advert
