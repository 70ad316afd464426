/*
 * Makes the classes of a dungeon run known to the reflection tables and connects the rewarded
 * advert to the run. The registered strings match the C++ member names exactly, underscores and
 * letter case included, so renaming a member means changing both. The last step hooks a reward
 * into AdRewards, which lets the advert manager pay out a run without depending on DungeonSystem.
 */
#include "game/ads/AdRewards.h"
#include "game/core/Instance.h"
#include "game/dungeon/DungeonSystem.h"
#include "game/dungeon/RandomSuara.h"
#include "game/dungeon/Registrations.h"
#include "game/dungeon/SorviDevItemRandomDrop.h"
#include "game/dungeon/SorviDevItemRewards.h"
#include "game/dungeon/TempatSelesai.h"
#include "game/interface/UI_Control.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void RegisterDungeonRun(reflect::Registry& registry) {
    using D = DungeonSystem;
    // Besides the designer's references, the table exposes the run's working state: the Current
    // and Target counters, the rolled lists SaveNamaItem and SaveJumlahItem, and DapatGold.
    // Helpers such as Pay and SpawnRow are left out, so they cannot be reached by name through
    // this table.
    registry.Class<D>()
        .Static("instance", &D::instance)
        .Field("CanvasTransisi", &D::CanvasTransisi)
        .Field("PrefabObject", &D::PrefabObject)
        .Field("LokasiSpawn", &D::LokasiSpawn)
        .Field("LokasiSpawnRewards", &D::LokasiSpawnRewards)
        .Field("LokasiInfoRewards", &D::LokasiInfoRewards)
        .Field("OnStart", &D::OnStart)
        .Field("OnRewarded", &D::OnRewarded)
        .Field("OnFinishRewards", &D::OnFinishRewards)
        .Field("OnClaimedButtonPressed", &D::OnClaimedButtonPressed)
        .Field("NamaItemHadiah", &D::NamaItemHadiah)
        .Field("TargetTreasure", &D::TargetTreasure)
        .Field("TargetEnemy", &D::TargetEnemy)
        .Field("TargetBox", &D::TargetBox)
        .Field("CurrentTreasure", &D::CurrentTreasure)
        .Field("CurrentEnemy", &D::CurrentEnemy)
        .Field("CurrentBox", &D::CurrentBox)
        .Field("Teks_Quest_Treasure", &D::Teks_Quest_Treasure)
        .Field("Teks_Quest_Enemy", &D::Teks_Quest_Enemy)
        .Field("Teks_Quest_Box", &D::Teks_Quest_Box)
        .Field("Teks_Rewards_Treasure", &D::Teks_Rewards_Treasure)
        .Field("Teks_Rewards_Enemy", &D::Teks_Rewards_Enemy)
        .Field("Teks_Rewards_Box", &D::Teks_Rewards_Box)
        .Field("_NamaItem", &D::_NamaItem)
        .Field("_BanyakItem", &D::_BanyakItem)
        .Field("_JumlahGachaan", &D::_JumlahGachaan)
        .Field("SaveNamaItem", &D::SaveNamaItem)
        .Field("SaveJumlahItem", &D::SaveJumlahItem)
        .Field("DapatGold", &D::DapatGold)
        .Method("SetText", &D::SetText)
        .Method("DapatRewards", &D::DapatRewards)
        .Method("ClaimNormal", &D::ClaimNormal)
        .Method("ClaimDouble", &D::ClaimDouble)
        .Method("BerhasilClaimDouble", &D::BerhasilClaimDouble);
    // These three fields are what DungeonSystem::SpawnRow fills in on each copied row: the icon,
    // the item's name and, when there is one, the amount.
    registry.Class<SorviDevItemRewards>()
        .Field("GambarItem", &SorviDevItemRewards::GambarItem)
        .Field("Teksnya", &SorviDevItemRewards::Teksnya)
        .Field("TextJumlah", &SorviDevItemRewards::TextJumlah);
    registry.Class<TempatSelesai>().Method("btn_finish", &TempatSelesai::btn_finish);
    registry.Class<SorviDevItemRandomDrop>()
        .Field("NamaItemNya", &SorviDevItemRandomDrop::NamaItemNya)
        .Field("_GachaRate", &SorviDevItemRandomDrop::_GachaRate)
        .Field("ClipAmbil", &SorviDevItemRandomDrop::ClipAmbil)
        .Field("data", &SorviDevItemRandomDrop::data)
        .Field("namaitem", &SorviDevItemRandomDrop::namaitem)
        .Method("AmbilItem", &SorviDevItemRandomDrop::AmbilItem);
    // The clip fields and the methods differ only by an underscore: Suara_Hit is a field, SuaraHit
    // a method.
    registry.Class<RandomSuara>()
        .Field("Suara_Hit", &RandomSuara::Suara_Hit)
        .Field("Suara_Mati", &RandomSuara::Suara_Mati)
        .Method("SuaraHit", &RandomSuara::SuaraHit)
        .Method("SuaraMati", &RandomSuara::SuaraMati);

    // A completed "ClaimDoubleDungeon" advert pays the published run's rewards doubled.
    registry.GetEngine().GetService<AdRewards>().Hook(
        AdRewards::kClaimDoubleDungeon, [](runtime::Engine& engine) {
            // The run is looked up when the reward is granted, not captured when it is hooked. The
            // hook lasts as long as the engine's service while runs come and go with their scenes,
            // so a captured pointer could outlive its run. With no run published, the reward is
            // one error line and nothing is paid.
            if (DungeonSystem* run = Published<DungeonSystem>(engine, "the ClaimDoubleDungeon reward")) {
                run->BerhasilClaimDouble();
            }
        });
}

}  // namespace sorvi::game
