/*
 * Forwards the damage hook to the shared function; game:: is needed because the member hides that
 * name.
 */
#include "game/enemies/MeleeAIControllerSorviDev.h"

#include "game/enemies/DamageNumber.h"

namespace sorvi::game {

void MeleeAIControllerSorviDev::ShowDamageNumber(const controller::DamageRecord& damage) {
    game::ShowDamageNumber(*this, damage);
}

}  // namespace sorvi::game
