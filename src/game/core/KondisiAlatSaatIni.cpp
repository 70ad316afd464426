#include "game/core/KondisiAlatSaatIni.h"

namespace sorvi::game {

void KondisiAlatSaatIni::Awake() {
    instance = runtime::Ref<KondisiAlatSaatIni>(this);
}

}  // namespace sorvi::game
