/*
 * Registers the package's reflected classes by passing one registry to each family in turn.
 */
#include "platform/controller/ControllerReflection.h"

namespace sorvi::controller {

void RegisterController(reflect::Registry& registry) {
    RegisterPlayerClasses(registry);
    RegisterMeleeClasses(registry);
    RegisterEnemyClasses(registry);
}

}  // namespace sorvi::controller
