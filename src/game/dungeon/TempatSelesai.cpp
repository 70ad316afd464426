/*
 * Passes the finish button's press to the published run manager; without one, nothing is scored.
 */
#include "game/dungeon/TempatSelesai.h"

#include "game/core/Instance.h"
#include "game/dungeon/DungeonSystem.h"

namespace sorvi::game {

void TempatSelesai::btn_finish() {
    if (DungeonSystem* run = Published<DungeonSystem>(GetEngine(), Describe() + ": btn_finish")) {
        run->DapatRewards();
    }
}

}  // namespace sorvi::game
