/*
 * Plays a monster's or prop's hit and death clips through the published sound player, and raises
 * the dungeon run's counters on a death. The sound and the count each look up their own published
 * object, so a missing run manager does not silence the death clip.
 */
#include "game/dungeon/RandomSuara.h"

#include <string>

#include "game/core/Instance.h"
#include "game/core/StatArithmetic.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/DungeonSystem.h"
#include "game/interface/KumpulanSuara.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void RandomSuara::SuaraHit() {
    runtime::Engine& engine = GetEngine();
    if (Suara_Hit.empty()) {
        engine.GetLog().Error(Describe() + ": SuaraHit ignored: Suara_Hit holds no clip");
        return;
    }
    // The upper bound is exclusive: three clips give an index of 0, 1 or 2.
    const int index = engine.GetRandom().Range(0, static_cast<int>(Suara_Hit.size()));
    if (KumpulanSuara* player = Published<KumpulanSuara>(engine, Describe() + ": SuaraHit")) {
        player->PlaySuara(Suara_Hit[static_cast<size_t>(index)]);
    }
}

void RandomSuara::SuaraMati() {
    runtime::Engine& engine = GetEngine();
    if (InDungeonScene(engine)) {
        const std::string tag = GetGameObject().GetTag();
        if (tag == "Barrel" || tag == "Enemy") {
            if (DungeonSystem* run =
                    Published<DungeonSystem>(engine, Describe() + ": SuaraMati counting \"" + tag + "\"")) {
                // A reference, so the addition below lands in the run manager's own field; a copy
                // would lose the count.
                int32_t& counter = tag == "Barrel" ? run->CurrentBox : run->CurrentEnemy;
                counter = WrapAdd(counter, 1);
            }
        }
        engine.GetLog().Write(tag);
    }
    if (KumpulanSuara* player = Published<KumpulanSuara>(engine, Describe() + ": SuaraMati")) {
        player->PlaySuara(Suara_Mati);
    }
}

}  // namespace sorvi::game
