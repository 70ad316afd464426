/*
 * Registers SpawnerMusuh field by field, and VControlObjjectSorviDev through the controller
 * package's shared helper.
 */
#include "game/enemies/Registrations.h"
#include "game/enemies/SpawnerMusuh.h"
#include "game/enemies/VControlObjjectSorviDev.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterEnemySpawning(reflect::Registry& registry) {
    // The strings match the member names letter for letter. Renaming a member breaks its pointer
    // at compile time, but the string has to be changed by hand.
    registry.Class<SpawnerMusuh>()
        .Field("NamaObject", &SpawnerMusuh::NamaObject)
        .Field("DataRandom", &SpawnerMusuh::DataRandom)
        .Field("BatasMusuh", &SpawnerMusuh::BatasMusuh)
        .Field("ObjectMusuh", &SpawnerMusuh::ObjectMusuh)
        .Field("DataAcak", &SpawnerMusuh::DataAcak)
        .Field("rand", &SpawnerMusuh::rand);
    // The motor's fields and operations under their names; the object controller adds none.
    controller::DeclareAIMotorMembers(registry.Class<VControlObjjectSorviDev>());
}

}  // namespace sorvi::game
