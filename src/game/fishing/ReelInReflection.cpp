#include "game/fishing/Registrations.h"

namespace sorvi::game {

void RegisterReelIn(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
