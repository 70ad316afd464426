/*
 * Passes a button's request straight to the save-slot system, with slot 0 fixed.
 */
#include "game/persistence/SorviDevCobaSave.h"

#include "platform/quest/SaveSlotSystem.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SorviDevCobaSave::CobaSave() {
    GetEngine().GetService<quest::SaveSlotSystem>().SaveNow(0);
}

}  // namespace sorvi::game
