/*
 * Runs after each enable; the PertamaHilang flag makes the bar hide its own object just once.
 */
#include "game/enemies/HealthBarSorviDev.h"

namespace sorvi::game {

void HealthBarSorviDev::OnEnabledAfterSetup() {
    if (runtime::GameObject* inner = innerBar.Get()) {
        inner->SetActive(false);
    }
    if (!PertamaHilang) {
        PertamaHilang = true;
        GetGameObject().SetActive(false);
    }
}

}  // namespace sorvi::game
