#pragma once
#include <string_view>

#include "platform/controller/SimpleMeleeAIController.h"

namespace sorvi::game {

// The package's simple enemy controller with the game's damage numbers (a dodged hit shows none) and
// its own death handler, MusuhMati, for the scene to bind to the controller's death event: the loot
// of the Loot_Drop on the same object, Data_EXP then Data_Gold through the statistics hub, "Misuh
// Mati", and Destroyed() 2 seconds later. It plays no animation and leaves the agent alone.
class SimpleMeleeAIControllerSorviDev : public controller::SimpleMeleeAIController {
public:
    static constexpr std::string_view kClassName = "SimpleMeleeAIControllerSorviDev";

    void MusuhMati() override;

protected:
    void ShowDamageNumber(const controller::DamageRecord& damage) override;
};

}  // namespace sorvi::game
