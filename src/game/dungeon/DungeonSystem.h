#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/BoundEvent.h"
#include "platform/render/Fwd.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"
#include "platform/weighted/WeightedList.h"

namespace sorvi::game {

class UI_Control;

// The run manager of a dungeon scene: three objectives counted by tag (crates, monsters, chests), a
// finish that rolls the rewards by weight with a gold reward growing with every objective met, and a
// claim paid normally (then an interstitial advert) or with the items doubled after a rewarded advert.
// The counters are raised by the crates', monsters' and chests' own components; the texts show them
// only at three moments (enable, 0.1 s after the start, 0.1 s after the roll).
//
// Nothing here stops a second scoring or a second claim: the scene's wiring hides the finish button
// once pressed and the claim buttons once a claim is paid.
class DungeonSystem : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "DungeonSystem";

    // --- Fields, in declared order ----------------------------------------------------------------
    static inline runtime::ClassField<runtime::Ref<DungeonSystem>> instance;  // the current scene's
    runtime::Ref<UI_Control> CanvasTransisi;              // designer: for the scene's bindings
    runtime::Ref<runtime::GameObject> PrefabObject;       // designer: a row with SorviDevItemRewards
    runtime::Ref<runtime::Transform> LokasiSpawn;         // designer: parent of the prize rows
    runtime::Ref<runtime::Transform> LokasiSpawnRewards;  // designer: parent of the rolled rows
    runtime::Ref<runtime::Transform> LokasiInfoRewards;   // designer: parent of the summary rows
    reflect::BoundEvent OnStart;                          // 0.1 s after the start
    reflect::BoundEvent OnRewarded;                       // 0.1 s after the roll
    reflect::BoundEvent OnFinishRewards;                  // at the end of the summary
    reflect::BoundEvent OnClaimedButtonPressed;           // when a claim is paid
    std::vector<std::string> NamaItemHadiah;              // designer: the prizes shown at the start
    int32_t TargetTreasure = 0;
    int32_t TargetEnemy = 0;
    int32_t TargetBox = 0;
    int32_t CurrentTreasure = 0;
    int32_t CurrentEnemy = 0;
    int32_t CurrentBox = 0;
    runtime::Ref<render::Text> Teks_Quest_Treasure;
    runtime::Ref<render::Text> Teks_Quest_Enemy;
    runtime::Ref<render::Text> Teks_Quest_Box;
    runtime::Ref<render::Text> Teks_Rewards_Treasure;
    runtime::Ref<render::Text> Teks_Rewards_Enemy;
    runtime::Ref<render::Text> Teks_Rewards_Box;
    weighted::WeightedEntries<std::string> _NamaItem;   // designer: reward names
    weighted::WeightedEntries<int32_t> _BanyakItem;     // designer: reward amounts
    weighted::WeightedEntries<int32_t> _JumlahGachaan;  // designer: how many rewards one roll gives
    std::vector<std::string> SaveNamaItem;              // the rolled names, in roll order
    std::vector<int32_t> SaveJumlahItem;                // their amounts, parallel to SaveNamaItem
    int32_t DapatGold = 0;                              // the run's gold reward

    // The objective texts of both panels, from the counters.
    void SetText();
    // Scores the run: the reward roll, the gold, their rows; OnRewarded 0.1 s later.
    void DapatRewards();
    // Pays the rolled rewards and the gold once, then an interstitial advert.
    void ClaimNormal();
    // Asks for the rewarded advert "ClaimDoubleDungeon"; only a completed one pays.
    void ClaimDouble();
    // Pays every rolled amount twice and the gold once.
    void BerhasilClaimDouble();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    runtime::Routine Buka();
    runtime::Routine BukaRewards();
    runtime::Routine FungsiAkhirRewards(int32_t Double);

    // One row under `parent`: the icon of `name`'s item definition, the name, and `amount` in decimal
    // (the template's amount text when none). A missing template or parent is one error line, no row.
    void SpawnRow(runtime::Transform* parent, const char* parentField, const std::string& name,
                  std::optional<int32_t> amount);
    // Pays the rolled rewards, each amount times `times`, and the gold; false (nothing paid) without a
    // published hub.
    bool Pay(int32_t times, const char* operation);
};

}  // namespace sorvi::game
