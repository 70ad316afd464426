#include "game/enemies/SimpleMeleeAIControllerSorviDev.h"

#include "game/core/Instance.h"
#include "game/enemies/DamageNumber.h"
#include "game/loot/Loot_Drop.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SimpleMeleeAIControllerSorviDev::MusuhMati() {
    runtime::Engine& engine = GetEngine();
    // A missing dropper or hub is a designer error: one line, and the rest of the death runs.
    if (Loot_Drop* loot = GetComponent<Loot_Drop>()) {
        loot->SpawnRandom();
    } else {
        engine.GetLog().Error(Describe() + ": MusuhMati drops no loot: the object has no Loot_Drop");
    }
    if (auto* hub = Published<CharacterStatsSorviDev>(engine, Describe() + ": MusuhMati rewards")) {
        hub->FungsiTambahEXP(Data_EXP);
        hub->FungsiTambahGold(Data_Gold);
    }
    engine.GetLog().Write("Misuh Mati");
    SimpleMeleeAIController::MusuhMati();  // Destroyed() 2 seconds later
}

void SimpleMeleeAIControllerSorviDev::ShowDamageNumber(const controller::DamageRecord& damage) {
    game::ShowDamageNumber(*this, damage);
}

}  // namespace sorvi::game
