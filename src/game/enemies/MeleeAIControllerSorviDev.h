#pragma once
#include <string_view>

#include "platform/controller/MeleeAIController.h"

namespace sorvi::game {

// The package's full enemy controller with the game's damage numbers: a hit taken while neither
// blocking nor rolling shows its number (the record's value before any block reduction).
class MeleeAIControllerSorviDev : public controller::MeleeAIController {
public:
    static constexpr std::string_view kClassName = "MeleeAIControllerSorviDev";

protected:
    void ShowDamageNumber(const controller::DamageRecord& damage) override;
};

}  // namespace sorvi::game
