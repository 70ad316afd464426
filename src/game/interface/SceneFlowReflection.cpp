#include "game/interface/Registrations.h"

namespace sorvi::game {

void RegisterSceneFlow(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
