#include "game/enemies/Registrations.h"

namespace sorvi::game {

void RegisterEnemyBehaviours(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
