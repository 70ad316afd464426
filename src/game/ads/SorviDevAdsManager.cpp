/*
 * Passes the game's advert requests to the platform's advert service and turns completed videos
 * into rewards. Iklan_Rewards picks a callback by activation code, and that callback asks
 * AdRewards to run whatever was hooked for the code. The manager knows nothing of what a reward
 * does. Awake must have published the manager before others can reach it through `instance`.
 */
#include "game/ads/SorviDevAdsManager.h"

#include "game/ads/AdRewards.h"
#include "game/core/Instance.h"
#include "platform/advert/Adverts.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

namespace {
advert::AdvertService& Service(runtime::Engine& engine) {
    return engine.GetService<advert::Adverts>().Provider();
}
}  // namespace

void SorviDevAdsManager::Awake() {
    // A refused newcomer stops here, so it neither survives scene loads nor initializes the
    // service a second time.
    if (!Publish(*this, Publication::KeepFirstDestroy)) {
        return;
    }
    GetEngine().DontDestroyOnLoad(GetGameObject());
    Service(GetEngine()).Initialize();
}

void SorviDevAdsManager::Iklan_Inters() {
    Service(GetEngine()).ShowInterstitial();
}

void SorviDevAdsManager::Iklan_Rewards(std::string KodeAktivasi) {
    advert::AdvertService& service = Service(GetEngine());
    // The check comes before the code is looked at, so with no video ready the call ends without a
    // log line and no callback is left waiting.
    if (!service.IsRewardedVideoAvailable()) {
        return;
    }
    // The service holds the callback until a later frame: it reaches the manager through a handle.
    if (KodeAktivasi == AdRewards::kClaimDoubleDungeon) {
        service.ShowRewardedVideo([self = runtime::Ref<SorviDevAdsManager>(this)](bool completed) {
            // If the manager is gone by the time the video ends, the handle is empty and no reward
            // is granted.
            if (self) {
                self->ClaimDoubleBonus(completed);
            }
        });
    } else if (KodeAktivasi == AdRewards::kRefillTenaga) {
        service.ShowRewardedVideo([self = runtime::Ref<SorviDevAdsManager>(this)](bool completed) {
            if (self) {
                self->RefillTenaga(completed);
            }
        });
    }
}

void SorviDevAdsManager::RefillTenaga(bool completed) {
    if (completed) {
        GetEngine().GetService<AdRewards>().Grant(AdRewards::kRefillTenaga, Describe() + ": RefillTenaga");
    }
}

void SorviDevAdsManager::ClaimDoubleBonus(bool completed) {
    if (completed) {
        GetEngine().GetService<AdRewards>().Grant(AdRewards::kClaimDoubleDungeon,
                                                  Describe() + ": ClaimDoubleBonus");
    }
}

}  // namespace sorvi::game
