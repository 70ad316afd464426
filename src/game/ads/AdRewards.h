#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::game {

// The reward operations that completed rewarded adverts grant, one per activation code. The advert
// manager sits below the subsystems that own the rewards (the world-state saver, the dungeon), so
// those install their operation here, per Engine: `engine.GetService<AdRewards>().Hook(code, fn)`,
// typically from their registration. A later hook for the same code replaces the earlier one.
class AdRewards final : public runtime::Service {
public:
    // The activation codes, compared exactly.
    static constexpr std::string_view kRefillTenaga = "RefillTenaga";
    static constexpr std::string_view kClaimDoubleDungeon = "ClaimDoubleDungeon";

    using Reward = std::function<void(runtime::Engine&)>;

    explicit AdRewards(runtime::Engine& engine) : mEngine(engine) {}

    // Installs the reward of a known activation code; an unknown code is a programming error.
    void Hook(std::string_view code, Reward reward);
    bool IsHooked(std::string_view code) const;
    // Runs the reward of `code`; with none hooked, one error line naming `who`.
    void Grant(std::string_view code, const std::string& who);

private:
    // The slot of a known code, or -1.
    static int SlotOf(std::string_view code);

    runtime::Engine& mEngine;
    Reward mRewards[2];  // RefillTenaga, ClaimDoubleDungeon
};

}  // namespace sorvi::game
