#include "game/dungeon/SorviDevItemRandomDrop.h"

#include "game/core/Instance.h"
#include "game/core/StatArithmetic.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/DungeonSystem.h"
#include "game/interface/KumpulanSuara.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SorviDevItemRandomDrop::AmbilItem() {
    runtime::Engine& engine = GetEngine();
    // Without a hub the chest cannot give: it stays, untouched, to be taken once there is one.
    CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(engine, Describe() + ": AmbilItem");
    if (hub == nullptr) {
        return;
    }
    data = weighted::PickWeighted(_GachaRate, engine, Describe() + " _GachaRate");
    if (KumpulanSuara* player = Published<KumpulanSuara>(engine, Describe() + ": the pick-up sound")) {
        player->PlaySuara(ClipAmbil);
    }
    for (int32_t i = 0; i < data; ++i) {
        namaitem = weighted::PickWeighted(NamaItemNya, engine, Describe() + " NamaItemNya");
        // A list that cannot pick once never can (the same weights every time): one line, no item.
        if (namaitem.empty()) {
            engine.GetLog().Error(Describe() + ": AmbilItem gives nothing: NamaItemNya has nothing to pick");
            break;
        }
        hub->FungsiTambahItem(namaitem, 1);
    }
    if (DungeonSystem* run = CountingDungeon(engine, Describe() + ": counting the chest")) {
        run->CurrentTreasure = WrapAdd(run->CurrentTreasure, 1);
    }
    engine.Destroy(GetGameObject());
}

}  // namespace sorvi::game
