#include "game/enemies/Registrations.h"

namespace sorvi::game {

void RegisterEnemyStats(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
