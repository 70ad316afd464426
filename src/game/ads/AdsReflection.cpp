#include "game/ads/AdsReflection.h"

#include "game/ads/SorviDevAdsManager.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

// The completion callbacks are the service's to call, not the designers'.
void RegisterAds(reflect::Registry& registry) {
    registry.Class<SorviDevAdsManager>()
        .Static("instance", &SorviDevAdsManager::instance)
        .Method("Iklan_Inters", &SorviDevAdsManager::Iklan_Inters)
        .Method("Iklan_Rewards", &SorviDevAdsManager::Iklan_Rewards);
}

}  // namespace sorvi::game
