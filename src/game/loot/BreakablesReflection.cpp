#include "game/loot/Registrations.h"

namespace sorvi::game {

void RegisterBreakables(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
