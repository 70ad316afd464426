#include "game/persistence/PersistenceReflection.h"

#include "game/persistence/CharStatsSaver.h"
#include "game/persistence/ItemHotbarSaver.h"
#include "game/persistence/SistemSaveManual.h"
#include "game/persistence/SorviDevCobaSave.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/save/SaverFields.h"

namespace sorvi::game {

void RegisterPersistence(reflect::Registry& registry) {
    save::DeclareSaverFields(registry.Class<CharStatsSaver>());
    registry.Class<ItemHotbarSaver>();
    registry.Class<SistemSaveManual>()
        .Static("instance", &SistemSaveManual::instance)
        .Field("SaveHotbar", &SistemSaveManual::SaveHotbar)
        .Method("SaveManual", &SistemSaveManual::SaveManual);
    registry.Class<SorviDevCobaSave>().Method("CobaSave", &SorviDevCobaSave::CobaSave);
}

}  // namespace sorvi::game
