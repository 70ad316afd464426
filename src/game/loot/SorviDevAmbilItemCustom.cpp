/*
 * Gives one NamaItem through the published statistics hub, and destroys the pickup only after the
 * hub has been found and called.
 */
#include "game/loot/SorviDevAmbilItemCustom.h"

#include "game/core/Instance.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SorviDevAmbilItemCustom::AmbilItem() {
    runtime::Engine& engine = GetEngine();
    auto* hub = Published<CharacterStatsSorviDev>(engine, Describe() + ": AmbilItem");
    if (hub == nullptr) {
        return;
    }
    hub->FungsiTambahItem(NamaItem, 1);
    engine.Destroy(GetGameObject());
}

}  // namespace sorvi::game
