#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/player/ItemEquipableAdd.h"
#include "platform/inventory/Fwd.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::controller {
class PlayerMotor;
}

namespace sorvi::game {

// The player's statistics hub: level and experience, the level's base values, the bonuses of the
// weapon in hand and of equipped items, the totals built from them and the maxima pushed into the
// player's motor. It is also the one gateway that pays the player (experience, gold, items), takes
// items back, counts them, heals and sets health and stamina after a load.
//
// The seven per-level tables (D_ATK ... TargetXP) are indexed by IDLevelSekarang. An index outside a
// table is a designer error: it is logged and the value read is left unchanged.
class CharacterStatsSorviDev : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "CharacterStatsSorviDev";
    // The currency FungsiTambahGold pays, which the player's gold is counted in.
    static constexpr std::string_view kGoldName = "Sorvi Coin";

    // The published hub: the first live one of a scene.
    static inline runtime::ClassField<runtime::Ref<CharacterStatsSorviDev>> instance;
    // Refill health and stamina 0.3 s after the next hub starts (survives scene changes).
    static inline runtime::ClassField<bool> IsiDarah{false};

    // --- Fields, in declared order ----------------------------------------------------------------
    runtime::Ref<inventory::ItemObject> PlayerObject;  // designer-set: the item AmbilData reads
    runtime::Ref<controller::PlayerMotor> Player;      // found at start: the scene's player motor
    runtime::Ref<inventory::CurrencyOwner> Owner;      // found at start: on the player's object
    runtime::Ref<inventory::Inventory> inven;          // designer-set: the player's inventory
    int32_t IDLevelSekarang = 0;                       // level index from 0 (shown plus 1)
    int32_t Atk = 0;                                   // the level's base attack
    int32_t MAtk = 0;                                  // the level's base maximum attack
    int32_t CritRate = 0;                              // the level's base critical rate, percent
    int32_t CritDMG = 0;                               // the level's base critical damage, percent
    int32_t EXPNow = 0;                                // experience within the current level
    int32_t DataMaxHP = 0;                             // maximum health as last computed
    int32_t DataMaxMana = 0;                           // maximum stamina as last computed
    std::vector<int32_t> D_ATK;                        // designer-set, per level index
    std::vector<int32_t> D_MATK;
    std::vector<int32_t> D_CRITRATE;
    std::vector<int32_t> D_CRITDMG;
    std::vector<int32_t> MaxHP;     // copied by GetData, replaced at once by the totals
    std::vector<int32_t> MaxMana;   // likewise
    std::vector<int32_t> TargetXP;  // experience needed to leave each level index
    runtime::Vector3 SavePos;       // the player's position, kept by the world-state saver
    runtime::Vector3 SaveRot;       // the player's Euler angles, degrees, likewise
    int32_t Add_Atk = 0;            // bonuses of the weapon in hand
    int32_t Add_MAtk = 0;
    int32_t Add_CritRate = 0;
    int32_t Add_CritDMG = 0;
    std::vector<ItemEquipableAdd> ItemTambahan;  // designer-set length: one record per category
    int32_t Total_Atk = 0;
    int32_t Total_MAtk = 0;
    int32_t Total_CritRate = 0;
    int32_t Total_CritDMG = 0;

    // --- Operations, in declared order ------------------------------------------------------------
    // Copies entry IDLevelSekarang of each level table into Atk, MAtk, CritRate, CritDMG, DataMaxHP
    // and DataMaxMana. Pushes nothing into the motor.
    void GetData();
    // Adds 10 to EXPNow, without a level check.
    void SaveDataSekarang();
    // Adds experience and levels up at most once; the surplus stays in EXPNow.
    void FungsiTambahEXP(int32_t EXP);
    // Pays `Gold` of the currency "Sorvi Coin" to Owner and as "Sorvi Coin" items to inven, then saves
    // the inventory system's slot 0.
    void FungsiTambahGold(int32_t Gold);
    // Adds `JumlahItem` items of definition `NamaItem` to inven. No save.
    void FungsiTambahItem(std::string NamaItem, int32_t JumlahItem);
    // Removes `JumlahKurang` items of definition `NamaItem` from inven. No save.
    void FungsiKurangItem(std::string NamaItem, int32_t JumlahKurang);
    // How many items of definition `NamaItem` inven holds (not inherited); 0 if none.
    int32_t CheckItemExist(std::string NamaItem);
    // Recomputes the totals and pushes the maxima into the motor.
    void TanpaSenjata();
    // The same as TanpaSenjata.
    void TotalData();
    // Adds health now (clamped by the motor; reaching 0 kills).
    void PlayerTambahDarah(int32_t darah);
    // Sets stamina to the current stamina with its fraction dropped, plus `stamina` (clamped).
    void PlayerTambahStamina(int32_t stamina);
    // Sets the current health to `darah` 0.2 s from now.
    void SetDarahPlayer(int32_t darah);
    // Sets the current stamina to `stamina` 0.2 s from now.
    void SetStaminaPlayer(int32_t stamina);
    // Integer attribute `name` of PlayerObject's item (its definition's and category's included).
    int32_t AmbilData(std::string name);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Both maxima before equipment bonuses, at every level.
    static constexpr int32_t kBaseMaximum = 100;

    // Entry IDLevelSekarang of `table` into `out`; outside the table: an error line, `out` unchanged.
    bool ReadLevelEntry(const std::vector<int32_t>& table, std::string_view tableName, int32_t& out) const;
    // Levels every table covers: the length of the shortest one.
    size_t LevelCount() const;
    // The bound motor or inventory, or null with an error line naming `operation`.
    controller::PlayerMotor* Motor(std::string_view operation) const;
    inventory::Inventory* Inven(std::string_view operation) const;

    int32_t DataTotalATK();
    int32_t DataTotalMATK();
    int32_t DataTotalCritRate();
    int32_t DataTotalCritDMG();
    int32_t DataTotalMaxHP();
    int32_t DataTotalMaxMP();
    runtime::Routine SetPertamaKali();
    runtime::Routine IsiDarahGame(int32_t darah);
    runtime::Routine IsiStaminaGame(int32_t stamina);
};

}  // namespace sorvi::game
