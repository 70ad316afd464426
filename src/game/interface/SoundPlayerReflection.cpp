#include "game/interface/Registrations.h"

namespace sorvi::game {

void RegisterSoundPlayer(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
