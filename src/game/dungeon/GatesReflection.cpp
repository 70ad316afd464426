/*
 * Lists the door, key-check and forced-move classes in the reflection registry under text names,
 * with the fields and methods that can be reached by name.
 */
#include "game/dungeon/DungeonPaksaPindah.h"
#include "game/dungeon/Registrations.h"
#include "game/dungeon/SistemCheckKunci.h"
#include "game/dungeon/SistemPintu.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterGates(reflect::Registry& registry) {
    registry.Class<SistemPintu>()
        .Field("NamaKunci", &SistemPintu::NamaKunci)
        .Field("Pintu", &SistemPintu::Pintu)
        .Field("Collider", &SistemPintu::Collider)
        .Method("BukaPintu", &SistemPintu::BukaPintu)
        .Method("AnimasiPintu", &SistemPintu::AnimasiPintu);
    // Check is private and left out: it runs from Start, not by name.
    registry.Class<SistemCheckKunci>().Field("NamaItem", &SistemCheckKunci::NamaItem);
    registry.Class<DungeonPaksaPindah>();
}

}  // namespace sorvi::game
