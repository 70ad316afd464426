#include "game/enemies/Registrations.h"

namespace sorvi::game {

void RegisterEnemySpawning(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
