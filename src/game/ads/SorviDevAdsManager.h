#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The game's one gateway to the advertising service: interstitials on request, rewarded videos by
// activation code (see AdRewards for the rewards they grant). Lives across scene loads; a manager in
// a later scene destroys its own object at creation.
class SorviDevAdsManager : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevAdsManager";

    static inline runtime::ClassField<runtime::Ref<SorviDevAdsManager>> instance;

    // Shows an interstitial advert; the caller goes on at once.
    void Iklan_Inters();
    // Shows a rewarded video for a known activation code when one is available; any other code, or
    // no video, does nothing.
    void Iklan_Rewards(std::string KodeAktivasi);

    void Awake() override;

private:
    // Completion callbacks of the rewarded videos: the reward only when watched to the end.
    void RefillTenaga(bool completed);
    void ClaimDoubleBonus(bool completed);
};

}  // namespace sorvi::game
