/*
 * Passes the object's enable and disable callbacks on to the matching bound events.
 */
#include "game/interface/UI_CheckPause.h"

namespace sorvi::game {

void UI_CheckPause::OnEnable() {
    OnEnables.Invoke(GetEngine());
}

void UI_CheckPause::OnDisable() {
    OnDisables.Invoke(GetEngine());
}

}  // namespace sorvi::game
