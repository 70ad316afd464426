#pragma once
#include <string_view>

#include "platform/controller/PlayerMotor.h"

namespace sorvi::game {

// The player's motor with the game's stamina-recovery switch: with `CustomCondition` set, stamina
// recovers at each physics step without first waiting out the recovery delay.
class PlayerMotorSorviDev : public controller::PlayerMotor {
public:
    static constexpr std::string_view kClassName = "PlayerMotorSorviDev";

    // Designer-set; false unless the scene sets it.
    bool CustomCondition = false;

protected:
    bool SkipsRecoveryDelay() const override { return CustomCondition; }
};

}  // namespace sorvi::game
