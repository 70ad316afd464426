/*
 * Runs a dungeon from its quest counters to the payout. Start counts the targets, DapatRewards
 * rolls the items and gold into SaveNamaItem, SaveJumlahItem and DapatGold, and a claim pays
 * exactly what is stored there, so the roll has to come before the claim. ClaimNormal pays at
 * once; ClaimDouble only asks for a video, and payment comes back through AdRewards to
 * BerhasilClaimDouble. Both end in FungsiAkhirRewards, which lists what was paid. Missing
 * references and managers are logged and the affected step is skipped.
 */
#include "game/dungeon/DungeonSystem.h"

#include "game/ads/AdRewards.h"
#include "game/ads/SorviDevAdsManager.h"
#include "game/core/Instance.h"
#include "game/core/StatArithmetic.h"
#include "game/dungeon/SorviDevItemRewards.h"
#include "game/environment/LightingManager.h"
#include "game/interface/UI_Control.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

namespace {
// Writes `text` into `field` of `who`; a field that is not set is one error line.
void Write(runtime::Ref<render::Text>& field, const char* fieldName, const std::string& text,
           runtime::Log& log, const std::string& who) {
    if (render::Text* widget = field.Get()) {
        widget->text = text;
    } else {
        log.Error(who + " ignored: " + fieldName + " is not set");
    }
}
}  // namespace

void DungeonSystem::Awake() {
    Publish(*this, Publication::Replace);
}

// Shows the counters as they stand; Buka writes them again once Start has set the targets.
void DungeonSystem::OnEnable() {
    SetText();
}

void DungeonSystem::Start() {
    for (const std::string& name : NamaItemHadiah) {
        // These rows only preview the possible prizes, so they carry no amount and their
        // TextJumlah is left as the prefab has it.
        SpawnRow(LokasiSpawn.Get(), "LokasiSpawn", name, std::nullopt);
    }
    runtime::Engine& engine = GetEngine();
    // Integer divisions, rounded down: every crate and monster counts twice among the tagged objects.
    TargetBox = static_cast<int32_t>(engine.FindObjectsWithTag("Barrel").size() / 2);
    // For example, 9 objects tagged "Enemy" give a target of 4.
    TargetEnemy = static_cast<int32_t>(engine.FindObjectsWithTag("Enemy").size() / 2);
    // Chests are not halved: each tagged object is one chest to open.
    TargetTreasure = static_cast<int32_t>(engine.FindObjectsWithTag("Treasure").size());
    StartRoutine(Buka());
}

runtime::Routine DungeonSystem::Buka() {
    co_await runtime::Seconds(0.1f);
    OnStart.Invoke(GetEngine());
    // Comes after the event so that the text includes counter changes made by its handlers.
    SetText();
}

void DungeonSystem::SetText() {
    runtime::Log& log = GetEngine().GetLog();
    const std::string who = Describe() + ": SetText";
    const std::string treasure =
        "Buka Peti Harta Karun : " + std::to_string(CurrentTreasure) + " / " + std::to_string(TargetTreasure);
    const std::string enemy =
        "Kalahkan Monster : " + std::to_string(CurrentEnemy) + " / " + std::to_string(TargetEnemy);
    const std::string box =
        "Hancurkan Kotak : " + std::to_string(CurrentBox) + " / " + std::to_string(TargetBox);
    // Each line goes to two places, the quest display and the rewards panel. A missing widget
    // costs one error line and the others are still written.
    Write(Teks_Quest_Treasure, "Teks_Quest_Treasure", treasure, log, who);
    Write(Teks_Rewards_Treasure, "Teks_Rewards_Treasure", treasure, log, who);
    Write(Teks_Quest_Enemy, "Teks_Quest_Enemy", enemy, log, who);
    Write(Teks_Rewards_Enemy, "Teks_Rewards_Enemy", enemy, log, who);
    Write(Teks_Quest_Box, "Teks_Quest_Box", box, log, who);
    Write(Teks_Rewards_Box, "Teks_Rewards_Box", box, log, who);
}

void DungeonSystem::DapatRewards() {
    runtime::Engine& engine = GetEngine();
    // Both lists start empty, so a new roll replaces the stored one instead of adding to it.
    SaveNamaItem.clear();
    SaveJumlahItem.clear();
    // A count of zero or less gives no items; the gold below is still set.
    const int32_t rolls = weighted::PickWeighted(_JumlahGachaan, engine, Describe() + " _JumlahGachaan");
    for (int32_t i = 0; i < rolls; ++i) {
        std::string name = weighted::PickWeighted(_NamaItem, engine, Describe() + " _NamaItem");
        const int32_t amount = weighted::PickWeighted(_BanyakItem, engine, Describe() + " _BanyakItem");
        // The two lists grow together: entry i of one belongs to entry i of the other, and Pay and
        // FungsiAkhirRewards index both by the size of SaveNamaItem.
        SaveNamaItem.push_back(name);
        SaveJumlahItem.push_back(amount);
        SpawnRow(LokasiSpawnRewards.Get(), "LokasiSpawnRewards", name, amount);
    }
    // A base of 200 plus 500 for each goal met: two goals give 1200, all three 1700. A goal with a
    // target of 0 counts as met, since 0 >= 0.
    DapatGold = 200;
    if (CurrentBox >= TargetBox) {
        DapatGold += 500;
    }
    if (CurrentEnemy >= TargetEnemy) {
        DapatGold += 500;
    }
    if (CurrentTreasure >= TargetTreasure) {
        DapatGold += 500;
    }
    // Gold is shown as an ordinary row, so its icon is looked up in the item database under
    // kGoldName.
    SpawnRow(LokasiSpawnRewards.Get(), "LokasiSpawnRewards", std::string(CharacterStatsSorviDev::kGoldName), DapatGold);
    StartRoutine(BukaRewards());
}

runtime::Routine DungeonSystem::BukaRewards() {
    co_await runtime::Seconds(0.1f);
    OnRewarded.Invoke(GetEngine());
    SetText();
}

// Hands the stored roll to the statistics hub and reports whether it did. `times` multiplies only
// the item amounts, so 3 of an item with times 2 adds 6, while DapatGold is added once as it is.
bool DungeonSystem::Pay(int32_t times, const char* operation) {
    CharacterStatsSorviDev* hub =
        Published<CharacterStatsSorviDev>(GetEngine(), Describe() + ": " + operation);
    // Tested before anything is added, so a failed payment leaves nothing half paid.
    if (hub == nullptr) {
        return false;
    }
    for (size_t i = 0; i < SaveNamaItem.size(); ++i) {
        hub->FungsiTambahItem(SaveNamaItem[i], WrapMultiply(times, SaveJumlahItem[i]));
    }
    hub->FungsiTambahGold(DapatGold);
    return true;
}

void DungeonSystem::ClaimNormal() {
    // Without a payment the claim event is not raised and the closing routine does not start.
    if (!Pay(1, "ClaimNormal")) {
        return;
    }
    runtime::Engine& engine = GetEngine();
    OnClaimedButtonPressed.Invoke(engine);
    StartRoutine(FungsiAkhirRewards(1));
    // The interstitial comes last and is optional: with no advert manager the claim still stands.
    if (SorviDevAdsManager* ads = Published<SorviDevAdsManager>(engine, Describe() + ": the interstitial")) {
        ads->Iklan_Inters();
    }
}

void DungeonSystem::ClaimDouble() {
    if (SorviDevAdsManager* ads = Published<SorviDevAdsManager>(GetEngine(), Describe() + ": ClaimDouble")) {
        ads->Iklan_Rewards(std::string(AdRewards::kClaimDoubleDungeon));
    }
}

// Reached when the video was completed, through the reward hooked in RegisterDungeonRun. It
// follows ClaimNormal with doubled items and shows no interstitial.
void DungeonSystem::BerhasilClaimDouble() {
    if (!Pay(2, "BerhasilClaimDouble")) {
        return;
    }
    OnClaimedButtonPressed.Invoke(GetEngine());
    StartRoutine(FungsiAkhirRewards(2));
}

// `Double` is the same factor that was given to Pay. The rows are built from the stored lists
// after the first wait, so the lists must still hold the claimed roll by then.
runtime::Routine DungeonSystem::FungsiAkhirRewards(int32_t Double) {
    // The next scene keeps the saved time of day instead of starting at 6.
    LightingManager::ResetWaktu = false;
    co_await runtime::Seconds(0.0f);
    for (size_t i = 0; i < SaveNamaItem.size(); ++i) {
        // The same multiplication as in Pay, so the amount shown is the amount added.
        SpawnRow(LokasiInfoRewards.Get(), "LokasiInfoRewards", SaveNamaItem[i],
                 WrapMultiply(Double, SaveJumlahItem[i]));
    }
    // Shown without the factor, matching how Pay adds it.
    SpawnRow(LokasiInfoRewards.Get(), "LokasiInfoRewards", std::string(CharacterStatsSorviDev::kGoldName), DapatGold);
    co_await runtime::Seconds(0.1f);
    OnFinishRewards.Invoke(GetEngine());
}

// Copies PrefabObject under `parent` and fills in its icon, name and amount. Both references are
// checked before the copy is made, so a missing one leaves no stray object. After that, a missing
// icon or widget is logged and the rest of the row is still filled; `parentField` serves only the
// error text.
void DungeonSystem::SpawnRow(runtime::Transform* parent, const char* parentField, const std::string& name,
                             std::optional<int32_t> amount) {
    runtime::Engine& engine = GetEngine();
    runtime::Log& log = engine.GetLog();
    const std::string who = Describe() + ": the row of \"" + name + "\"";
    if (!PrefabObject) {
        log.Error(who + " ignored: PrefabObject is not set");
        return;
    }
    if (parent == nullptr) {
        log.Error(who + " ignored: " + parentField + " is not set");
        return;
    }
    runtime::GameObject& copy = engine.Instantiate(*PrefabObject, parent);
    auto* row = copy.GetComponent<SorviDevItemRewards>();
    if (row == nullptr) {
        log.Error(who + ": PrefabObject has no SorviDevItemRewards");
        return;
    }
    // An unknown name is the item database's error line; the row still shows the name.
    if (const inventory::ItemDefinition* definition =
            engine.GetService<inventory::ItemDatabaseService>().FindDefinition(name)) {
        if (const auto icon = definition->GetSprite("Icon")) {
            if (render::Image* image = row->GambarItem.Get()) {
                image->sprite = icon->name;
            } else {
                log.Error(who + ": GambarItem of the row is not set");
            }
        } else {
            log.Error(who + ": item \"" + name + "\" has no sprite attribute \"Icon\"");
        }
    }
    Write(row->Teksnya, "Teksnya of the row", name, log, who);
    // Tests whether an amount was passed, not its value: an amount of 0 is written as "0".
    if (amount) {
        Write(row->TextJumlah, "TextJumlah of the row", std::to_string(*amount), log, who);
    }
}

}  // namespace sorvi::game
