/*
 * Empties the player's inventory of the listed items shortly after the start, through the
 * published statistics hub, which is looked up after the wait and not before it.
 */
#include "game/dungeon/SistemCheckKunci.h"

#include "game/core/Instance.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SistemCheckKunci::Start() {
    StartRoutine(Check());
}

runtime::Routine SistemCheckKunci::Check() {
    co_await runtime::Seconds(0.5f);
    runtime::Engine& engine = GetEngine();
    auto* hub = Published<CharacterStatsSorviDev>(engine, Describe() + ": Check");
    if (hub == nullptr) {
        co_return;
    }
    for (const std::string& name : NamaItem) {
        const int32_t n = hub->CheckItemExist(name);
        engine.GetLog().Write(std::to_string(n) + " : " + name);
        if (n >= 1) {
            // Passing the full count takes the whole stock: n = 3 removes 3.
            hub->FungsiKurangItem(name, n);
        }
    }
}

}  // namespace sorvi::game
