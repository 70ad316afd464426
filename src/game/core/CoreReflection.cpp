#include "game/core/CoreReflection.h"

#include "game/core/KondisiAlatSaatIni.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterCore(reflect::Registry& registry) {
    registry.Class<KondisiAlatSaatIni>()
        .Static("instance", &KondisiAlatSaatIni::instance)
        .Field("NamaAlat", &KondisiAlatSaatIni::NamaAlat);
}

}  // namespace sorvi::game
