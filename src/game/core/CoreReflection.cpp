/*
 * Registers the shared game classes by name. SetPhysicsLayersMatrix is listed without members
 * because its layer is a constant and its work happens in Awake.
 */
#include "game/core/CoreReflection.h"

#include "game/core/KondisiAlatSaatIni.h"
#include "game/core/SetPhysicsLayersMatrix.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterCore(reflect::Registry& registry) {
    registry.Class<KondisiAlatSaatIni>()
        .Static("instance", &KondisiAlatSaatIni::instance)
        .Field("NamaAlat", &KondisiAlatSaatIni::NamaAlat);
    registry.Class<SetPhysicsLayersMatrix>();
}

}  // namespace sorvi::game
