/*
 * Turns the level tables, the weapon and the equipment bonuses into the player's totals, hands the
 * maxima to the motor, and carries out payments, item changes and healing. Base values go from the
 * tables through GetData into fields, and TotalData sums those fields, so a new level or bonus
 * shows in the totals only after TotalData has run. Start binds the motor before both, because
 * TotalData pushes into it. Motor and Inven guard the references: on null they log, and the caller
 * skips that work. Delayed changes run as routines, and the static IsiDarah carries a refill
 * request into the next scene.
 */
#include "game/player/CharacterStatsSorviDev.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/core/Instance.h"
#include "game/core/StatArithmetic.h"
#include "game/player/DamageRoll.h"
#include "platform/controller/DamageRules.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/inventory/ItemObject.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"
#include "platform/save/SaveManager.h"

namespace sorvi::game {

namespace {
// The currency, and the item definition of the same name, that gold is paid in.
constexpr std::string_view kCoinName = CharacterStatsSorviDev::kGoldName;
// Longer than kSetDelay, so the refill comes after a health or stamina set requested as the hub
// starts, and has the last word.
constexpr float kRefillDelay = 0.3f;  // seconds after start before the refill check
constexpr float kSetDelay = 0.2f;     // seconds before a delayed health or stamina set
constexpr int kGoldSaveSlot = 0;
}  // namespace

void CharacterStatsSorviDev::Awake() {
    if (Publish(*this, Publication::KeepFirst)) {
        // From the first hub on, every copy of a hit rolls from the published hub's totals; scenes
        // without a hub (before any was published) keep the controller's plain copies.
        runtime::Engine& engine = GetEngine();
        // The lambda captures the engine and not this component, so the rule holds no pointer to a
        // hub that may be destroyed with its scene. The local reference may go out of scope: the
        // capture refers to the engine itself.
        engine.GetService<controller::DamageRules>().SetCopyRule(
            [&engine](const controller::DamageRecord& source) { return RollDamageCopy(engine, source); });
    }
}

void CharacterStatsSorviDev::Start() {
    Player = runtime::Ref<controller::PlayerMotor>(GetEngine().FindObjectOfType<controller::PlayerMotor>());
    // A missing motor does not stop the start. Player and Owner stay unset, and later calls log
    // and skip the work that needs them.
    if (Player) {
        Owner = runtime::Ref<inventory::CurrencyOwner>(Player->GetComponent<inventory::CurrencyOwner>());
    } else {
        GetEngine().GetLog().Error(Describe() + ": the scene has no active PlayerMotor to bind as Player");
    }
    // The order matters: TanpaSenjata sums the base values GetData has just read and pushes the
    // maxima into the motor, and the refill routine later fills up to those maxima.
    GetData();
    TanpaSenjata();
    StartRoutine(SetPertamaKali());
}

void CharacterStatsSorviDev::Update() {
    if (GetEngine().GetInput().GetKeyDown("Alpha5")) {
        // Even when this passes the target, the level waits for the next FungsiTambahEXP call.
        EXPNow = WrapAdd(EXPNow, 10);
    }
}

// --- Level values -----------------------------------------------------------------------------------

bool CharacterStatsSorviDev::ReadLevelEntry(const std::vector<int32_t>& table, std::string_view tableName,
                                            int32_t& out) const {
    // CheckedAt tests the range and writes the error line, so a null result needs no second report
    // here.
    const int32_t* entry = runtime::CheckedAt(GetEngine().GetLog(), Describe() + ": level entry", tableName,
                                              table, IDLevelSekarang);
    if (entry == nullptr) {
        return false;
    }
    out = *entry;
    return true;
}

void CharacterStatsSorviDev::GetData() {
    ReadLevelEntry(D_ATK, "D_ATK", Atk);
    ReadLevelEntry(D_MATK, "D_MATK", MAtk);
    ReadLevelEntry(D_CRITRATE, "D_CRITRATE", CritRate);
    ReadLevelEntry(D_CRITDMG, "D_CRITDMG", CritDMG);
    ReadLevelEntry(MaxHP, "MaxHP", DataMaxHP);
    ReadLevelEntry(MaxMana, "MaxMana", DataMaxMana);
}

size_t CharacterStatsSorviDev::LevelCount() const {
    // One index serves all seven tables, so the shortest sets the limit: six tables of 10 entries
    // and one of 8 give 8 levels, with 7 as the last index. One empty table makes the count 0, and
    // no level-up is possible.
    size_t count = D_ATK.size();
    for (const std::vector<int32_t>* table :
         {&D_MATK, &D_CRITRATE, &D_CRITDMG, &MaxHP, &MaxMana, &TargetXP}) {
        count = std::min(count, table->size());
    }
    return count;
}

void CharacterStatsSorviDev::SaveDataSekarang() {
    EXPNow = WrapAdd(EXPNow, 10);
}

void CharacterStatsSorviDev::FungsiTambahEXP(int32_t EXP) {
    EXPNow = WrapAdd(EXPNow, EXP);
    int32_t target = 0;
    if (!ReadLevelEntry(TargetXP, "TargetXP", target) || EXPNow < target) {
        return;
    }
    // The last row of the tables cannot be passed: experience keeps gathering there, and the level
    // index never leaves the shortest table.
    if (static_cast<size_t>(IDLevelSekarang) + 1 >= LevelCount()) {
        return;
    }
    // Takes off the target of the level being left, read before the index moves. With 80 held, 250
    // gained and a target of 100, 330 - 100 leaves 230; if the next target is 150, that level is
    // passed only on a later call.
    EXPNow = WrapAdd(EXPNow, WrapNegate(target));
    IDLevelSekarang = IDLevelSekarang + 1;
    // GetData alone would leave DataMaxHP and DataMaxMana at their table entries; TotalData must
    // follow to replace them, rebuild the four totals and update the motor.
    GetData();
    TotalData();
}

// --- Payments and items -----------------------------------------------------------------------------

void CharacterStatsSorviDev::FungsiTambahGold(int32_t Gold) {
    auto& database = GetEngine().GetService<inventory::ItemDatabaseService>();
    // The currency and the items are two separate payments: when the owner, the inventory or a
    // definition is missing, only that half is skipped.
    if (const inventory::Currency* coin = database.FindCurrency(kCoinName)) {
        if (Owner) {
            Owner->AddCurrency(*coin, static_cast<double>(Gold));
        } else {
            GetEngine().GetLog().Error(Describe() + ": FungsiTambahGold(" + std::to_string(Gold) +
                                       ") has no currency Owner to pay");
        }
    }
    if (inventory::Inventory* bag = Inven("FungsiTambahGold")) {
        if (std::shared_ptr<inventory::Item> item = database.CreateItem(kCoinName)) {
            bag->AddItem(std::move(item), Gold);
        }
    }
    // Runs even when a half was skipped. The result is dropped and the method returns nothing, so
    // a caller cannot tell that the write was refused.
    GetEngine().GetService<save::SaveManager>().SaveSlot(kGoldSaveSlot);
}

void CharacterStatsSorviDev::FungsiTambahItem(std::string NamaItem, int32_t JumlahItem) {
    inventory::Inventory* bag = Inven("FungsiTambahItem");
    if (bag == nullptr) {
        return;
    }
    if (std::shared_ptr<inventory::Item> item =
            GetEngine().GetService<inventory::ItemDatabaseService>().CreateItem(NamaItem)) {
        bag->AddItem(std::move(item), JumlahItem);
    }
}

void CharacterStatsSorviDev::FungsiKurangItem(std::string NamaItem, int32_t JumlahKurang) {
    inventory::Inventory* bag = Inven("FungsiKurangItem");
    if (bag == nullptr) {
        return;
    }
    // Removal works from the definition, the kind of item, while adding needs a newly created item
    // object. An unknown name removes nothing.
    if (const inventory::ItemDefinition* definition =
            GetEngine().GetService<inventory::ItemDatabaseService>().FindDefinition(NamaItem)) {
        bag->RemoveItem(*definition, JumlahKurang);
    }
}

int32_t CharacterStatsSorviDev::CheckItemExist(std::string NamaItem) {
    inventory::Inventory* bag = Inven("CheckItemExist");
    if (bag == nullptr) {
        return 0;
    }
    const inventory::ItemDefinition* definition =
        GetEngine().GetService<inventory::ItemDatabaseService>().FindDefinition(NamaItem);
    // An unknown name and an item the inventory does not hold both give 0, the same answer as a
    // missing inventory, so the caller cannot tell these cases apart.
    if (definition == nullptr || !bag->GetItemInfo(*definition)) {
        return 0;
    }
    return bag->GetItemAmount(*definition);
}

inventory::Inventory* CharacterStatsSorviDev::Inven(std::string_view operation) const {
    if (!inven) {
        GetEngine().GetLog().Error(Describe() + ": " + std::string(operation) +
                                   " needs inven, which is not set");
    }
    return inven.Get();
}

// --- Totals -----------------------------------------------------------------------------------------

namespace {
// `start` plus one bonus of every equipment category, in index order, as plain 32-bit sums.
int32_t SumBonuses(int32_t start, const std::vector<ItemEquipableAdd>& records,
                   int32_t ItemEquipableAdd::*bonus) {
    // The member pointer selects which bonus is read, so one loop serves all six totals. With no
    // records the start value comes back unchanged.
    for (const ItemEquipableAdd& add : records) {
        start = WrapAdd(start, add.*bonus);
    }
    return start;
}
}  // namespace

int32_t CharacterStatsSorviDev::DataTotalATK() {
    // The sum starts from the weapon's bonus plus the level's value: 5 + 10 gives 15, and
    // equipment bonuses of 3 and 4 make it 22.
    return SumBonuses(WrapAdd(Add_Atk, Atk), ItemTambahan, &ItemEquipableAdd::Add_On_ATK);
}

int32_t CharacterStatsSorviDev::DataTotalMATK() {
    return SumBonuses(WrapAdd(Add_MAtk, MAtk), ItemTambahan, &ItemEquipableAdd::Add_On_MATK);
}

int32_t CharacterStatsSorviDev::DataTotalCritRate() {
    return SumBonuses(WrapAdd(Add_CritRate, CritRate), ItemTambahan, &ItemEquipableAdd::Add_On_CritRate);
}

int32_t CharacterStatsSorviDev::DataTotalCritDMG() {
    return SumBonuses(WrapAdd(Add_CritDMG, CritDMG), ItemTambahan, &ItemEquipableAdd::Add_On_CritDMG);
}

int32_t CharacterStatsSorviDev::DataTotalMaxHP() {
    // Starts from 100 at every level, so bonuses of 20 and 30 give 150; the table entry GetData
    // put into DataMaxHP plays no part.
    return SumBonuses(kBaseMaximum, ItemTambahan, &ItemEquipableAdd::Add_On_HP);
}

int32_t CharacterStatsSorviDev::DataTotalMaxMP() {
    return SumBonuses(kBaseMaximum, ItemTambahan, &ItemEquipableAdd::Add_On_MP);
}

void CharacterStatsSorviDev::TanpaSenjata() {
    TotalData();
}

void CharacterStatsSorviDev::TotalData() {
    Total_Atk = DataTotalATK();
    Total_MAtk = DataTotalMATK();
    Total_CritRate = DataTotalCritRate();
    Total_CritDMG = DataTotalCritDMG();
    DataMaxHP = DataTotalMaxHP();
    DataMaxMana = DataTotalMaxMP();
    // The totals are stored before the motor is asked for, so without a bound Player they are
    // still up to date and only the push is skipped.
    if (controller::PlayerMotor* motor = Motor("TotalData")) {
        motor->SetMaxHealth(DataMaxHP);
        motor->SetMaxStamina(static_cast<float>(DataMaxMana));
    }
}

// --- Health and stamina -----------------------------------------------------------------------------

controller::PlayerMotor* CharacterStatsSorviDev::Motor(std::string_view operation) const {
    if (!Player) {
        GetEngine().GetLog().Error(Describe() + ": " + std::string(operation) +
                                   " needs Player, the player's motor, which is not bound");
    }
    return Player.Get();
}

void CharacterStatsSorviDev::PlayerTambahDarah(int32_t darah) {
    if (controller::PlayerMotor* motor = Motor("PlayerTambahDarah")) {
        motor->AddHealth(static_cast<float>(darah));
    }
}

void CharacterStatsSorviDev::PlayerTambahStamina(int32_t stamina) {
    if (controller::PlayerMotor* motor = Motor("PlayerTambahStamina")) {
        // ChangeStamina sets the value and does not add to it, so the sum is made here: 42.7 with
        // 10 added becomes 42 + 10 = 52.
        motor->ChangeStamina(static_cast<float>(WrapAdd(TruncateToInt32(motor->CurrentStamina()), stamina)));
    }
}

void CharacterStatsSorviDev::SetDarahPlayer(int32_t darah) {
    // Each call starts a routine of its own; an earlier one that is still waiting is not
    // cancelled.
    StartRoutine(IsiDarahGame(darah));
}

void CharacterStatsSorviDev::SetStaminaPlayer(int32_t stamina) {
    StartRoutine(IsiStaminaGame(stamina));
}

runtime::Routine CharacterStatsSorviDev::IsiDarahGame(int32_t darah) {
    co_await runtime::Seconds(kSetDelay);
    // The motor is looked up after the wait, so no raw pointer is held across the pause, during
    // which the player's object may have gone.
    if (controller::PlayerMotor* motor = Motor("SetDarahPlayer")) {
        motor->ChangeHealth(static_cast<float>(darah));
    }
}

runtime::Routine CharacterStatsSorviDev::IsiStaminaGame(int32_t stamina) {
    co_await runtime::Seconds(kSetDelay);
    if (controller::PlayerMotor* motor = Motor("SetStaminaPlayer")) {
        motor->ChangeStamina(static_cast<float>(stamina));
    }
}

runtime::Routine CharacterStatsSorviDev::SetPertamaKali() {
    co_await runtime::Seconds(kRefillDelay);
    // Read after the wait, so a request made during the first 0.3 s still counts for this hub.
    if (!IsiDarah.Value()) {
        co_return;
    }
    // Cleared before the motor is looked up: the request is spent once, even when no motor is
    // bound, and does not refill again in the next scene.
    IsiDarah = false;
    if (controller::PlayerMotor* motor = Motor("the start refill")) {
        // Adding the whole maximum fills health from any value, because the motor clamps it: 30 of
        // 150 plus 150 stops at 150. Stamina is set outright, with the maximum's fraction dropped.
        motor->AddHealth(static_cast<float>(motor->MaxHealth()));
        motor->ChangeStamina(static_cast<float>(TruncateToInt32(motor->MaxStamina())));
    }
}

// --- Attributes -------------------------------------------------------------------------------------

int32_t CharacterStatsSorviDev::AmbilData(std::string name) {
    // Each missing piece has its own error line, but all of them return 0, so only the log tells a
    // failure from an attribute whose value is 0.
    if (!PlayerObject) {
        GetEngine().GetLog().Error(Describe() + ": AmbilData(\"" + name +
                                   "\") needs PlayerObject, which is not set");
        return 0;
    }
    if (!PlayerObject->GetItem()) {
        GetEngine().GetLog().Error(Describe() + ": AmbilData(\"" + name + "\"): " + PlayerObject->Describe() +
                                   " holds no item");
        return 0;
    }
    std::optional<int32_t> value = PlayerObject->GetInt(name);
    if (!value) {
        GetEngine().GetLog().Error(Describe() + ": AmbilData(\"" + name + "\"): the item of " +
                                   PlayerObject->Describe() +
                                   " has no integer attribute of that name; 0 is used");
        return 0;
    }
    return *value;
}

}  // namespace sorvi::game
