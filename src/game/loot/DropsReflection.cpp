#include "game/loot/Registrations.h"

namespace sorvi::game {

void RegisterDrops(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
