/*
 * Keeps one reward function per activation code and runs it when an advert has been completed.
 * Hook fills a slot, Grant looks it up again by code, and both go through SlotOf, so the numbers
 * there must match the size and order of mRewards.
 */
#include "game/ads/AdRewards.h"

#include <utility>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

int AdRewards::SlotOf(std::string_view code) {
    if (code == kRefillTenaga) {
        return 0;
    }
    if (code == kClaimDoubleDungeon) {
        return 1;
    }
    return -1;
}

void AdRewards::Hook(std::string_view code, Reward reward) {
    const int slot = SlotOf(code);
    // Without this check the -1 of an unknown code would index before the array.
    SORVI_ASSERT(slot >= 0, "a reward is hooked only for a known activation code");
    mRewards[slot] = std::move(reward);
}

bool AdRewards::IsHooked(std::string_view code) const {
    const int slot = SlotOf(code);
    // An empty function counts as not hooked, so Grant never calls one.
    return slot >= 0 && static_cast<bool>(mRewards[slot]);
}

void AdRewards::Grant(std::string_view code, const std::string& who) {
    if (!IsHooked(code)) {
        mEngine.GetLog().Error(who + ": no reward is hooked in for \"" + std::string(code) + "\"");
        return;
    }
    // A copy: the reward may hook another while it runs.
    Reward reward = mRewards[SlotOf(code)];
    reward(mEngine);
}

}  // namespace sorvi::game
