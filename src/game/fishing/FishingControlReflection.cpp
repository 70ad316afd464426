#include "game/fishing/Registrations.h"

namespace sorvi::game {

void RegisterFishingControl(reflect::Registry& /*registry*/) {
}

}  // namespace sorvi::game
