/*
 * Publishes each new tool holder; under Replace, Publish always returns true, so its result is not
 * needed.
 */
#include "game/core/KondisiAlatSaatIni.h"

#include "game/core/Instance.h"

namespace sorvi::game {

void KondisiAlatSaatIni::Awake() {
    Publish(*this, Publication::Replace);
}

}  // namespace sorvi::game
