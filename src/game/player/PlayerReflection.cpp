/*
 * Connects the player classes to the engine's name-based tables and to the quest system. The
 * registration helpers pair a text name with a C++ member, so other code can reach the member by
 * that name. The quest handlers run much later, when a reward is paid: they look up the published
 * statistics hub, convert the amount to a 32-bit integer and call the hub. RegisterPlayer runs
 * these steps and takes the engine from the registry.
 */
#include "game/player/PlayerReflection.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/core/Instance.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/ItemEquipableAdd.h"
#include "game/player/PlayerMotorSorviDev.h"
#include "game/player/TextStatusSorviDev.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemObject.h"
#include "platform/quest/QuestSystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Text.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

namespace {

// The quoted names are independent of the C++ identifiers: renaming a member in C++ does not
// rename its entry, and changing a string breaks whatever looks the entry up by its old name.
void RegisterStatsHub(reflect::Registry& registry) {
    registry.Record<ItemEquipableAdd>("ItemEquipableAdd")
        .Field("NamaEquip", &ItemEquipableAdd::NamaEquip)
        .Field("Add_On_HP", &ItemEquipableAdd::Add_On_HP)
        .Field("Add_On_MP", &ItemEquipableAdd::Add_On_MP)
        .Field("Add_On_ATK", &ItemEquipableAdd::Add_On_ATK)
        .Field("Add_On_MATK", &ItemEquipableAdd::Add_On_MATK)
        .Field("Add_On_CritRate", &ItemEquipableAdd::Add_On_CritRate)
        .Field("Add_On_CritDMG", &ItemEquipableAdd::Add_On_CritDMG);

    using C = CharacterStatsSorviDev;
    // Static entries belong to the class and have one value for the whole program, while Field
    // entries are read from a particular hub object. FungsiTambahItem has no entry in this list;
    // the item reward below calls it directly in C++.
    registry.Class<C>()
        .Static("instance", &C::instance)
        .Static("IsiDarah", &C::IsiDarah)
        .Field("PlayerObject", &C::PlayerObject)
        .Field("Player", &C::Player)
        .Field("Owner", &C::Owner)
        .Field("inven", &C::inven)
        .Field("IDLevelSekarang", &C::IDLevelSekarang)
        .Field("Atk", &C::Atk)
        .Field("MAtk", &C::MAtk)
        .Field("CritRate", &C::CritRate)
        .Field("CritDMG", &C::CritDMG)
        .Field("EXPNow", &C::EXPNow)
        .Field("DataMaxHP", &C::DataMaxHP)
        .Field("DataMaxMana", &C::DataMaxMana)
        .Field("D_ATK", &C::D_ATK)
        .Field("D_MATK", &C::D_MATK)
        .Field("D_CRITRATE", &C::D_CRITRATE)
        .Field("D_CRITDMG", &C::D_CRITDMG)
        .Field("MaxHP", &C::MaxHP)
        .Field("MaxMana", &C::MaxMana)
        .Field("TargetXP", &C::TargetXP)
        .Field("SavePos", &C::SavePos)
        .Field("SaveRot", &C::SaveRot)
        .Field("Add_Atk", &C::Add_Atk)
        .Field("Add_MAtk", &C::Add_MAtk)
        .Field("Add_CritRate", &C::Add_CritRate)
        .Field("Add_CritDMG", &C::Add_CritDMG)
        .Field("ItemTambahan", &C::ItemTambahan)
        .Field("Total_Atk", &C::Total_Atk)
        .Field("Total_MAtk", &C::Total_MAtk)
        .Field("Total_CritRate", &C::Total_CritRate)
        .Field("Total_CritDMG", &C::Total_CritDMG)
        .Method("GetData", &C::GetData)
        .Method("SaveDataSekarang", &C::SaveDataSekarang)
        .Method("FungsiTambahEXP", &C::FungsiTambahEXP)
        .Method("FungsiTambahGold", &C::FungsiTambahGold)
        .Method("TanpaSenjata", &C::TanpaSenjata)
        .Method("TotalData", &C::TotalData)
        .Method("PlayerTambahDarah", &C::PlayerTambahDarah)
        .Method("PlayerTambahStamina", &C::PlayerTambahStamina)
        .Method("SetDarahPlayer", &C::SetDarahPlayer)
        .Method("SetStaminaPlayer", &C::SetStaminaPlayer)
        .Method("CheckItemExist", &C::CheckItemExist);
}

// The package's motor under the game's name: the same designer fields and bound methods as
// PlayerMotor, plus the recovery switch.
void RegisterMotor(reflect::Registry& registry) {
    // The package's motor fields and operations under their names, then the game's flag.
    controller::DeclarePlayerMotorMembers(registry.Class<PlayerMotorSorviDev>())
        .Field("CustomCondition", &PlayerMotorSorviDev::CustomCondition);
}

// The enum's value names are registered along with the class, so Pilihan can be matched with a
// name such as "CritRate" as well as with its number.
void RegisterStatusText(reflect::Registry& registry) {
    using D = TextStatusSorviDev::Data;
    registry.Enum<D>("TextStatusSorviDev.Data", {{"Level", D::Level},
                                                 {"HP", D::HP},
                                                 {"MP", D::MP},
                                                 {"ATK", D::ATK},
                                                 {"CritRate", D::CritRate},
                                                 {"CritDMG", D::CritDMG}});
    registry.Class<TextStatusSorviDev>()
        .Field("Pilihan", &TextStatusSorviDev::Pilihan)
        .Field("teks", &TextStatusSorviDev::teks);
}

// Quest amounts are doubles; the hub pays whole 32-bit amounts (the fraction dropped toward zero).
bool RewardAmount(runtime::Engine& engine, const std::string& what, double amount, int32_t& out) {
    // The conversion truncates toward zero, so the limits lie one whole unit outside the 32-bit
    // range and are themselves excluded: 2147483647.9 passes and becomes 2147483647, while
    // 2147483648.0 is refused. The check must come before the cast, because casting a double whose
    // whole part does not fit is undefined behaviour in C++. Infinity and NaN are refused by
    // isfinite; NaN would slip through the two comparisons, which are both false for it.
    if (!std::isfinite(amount) || amount <= static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0 ||
        amount >= static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0) {
        engine.GetLog().Error(what + ": the amount " + std::to_string(amount) +
                              " is not a 32-bit whole amount; the reward is not paid");
        return false;
    }
    // Negative amounts are converted too, so -2.7 becomes -2. On refusal `out` keeps its old
    // value.
    out = static_cast<int32_t>(amount);
    return true;
}

// The handlers hold the engine by reference and are stored in one of its own services, so they
// must not be called once the engine is gone.
void BindQuestRewards(runtime::Engine& engine) {
    auto& quests = engine.GetService<quest::QuestSystem>();
    quests.BindReward(quest::RewardKind::AddCurrency, [&engine](const quest::QuestReward& reward) {
        const std::string what = "quest reward (add currency \"" + reward.name + "\")";
        int32_t amount = 0;
        // The hub is looked up at payment time, since it may be published long after this handler
        // is bound or replaced by another one. A missing hub ends the condition early, so the
        // amount is not checked and no second error is written.
        if (CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(engine, what);
            hub && RewardAmount(engine, what, reward.amount, amount)) {
            hub->FungsiTambahGold(amount);
        }
    });
    quests.BindReward(quest::RewardKind::AddItem, [&engine](const quest::QuestReward& reward) {
        const std::string what = "quest reward (add item \"" + reward.name + "\")";
        int32_t amount = 0;
        if (CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(engine, what);
            hub && RewardAmount(engine, what, reward.amount, amount)) {
            // The item is identified by the reward's name alone, and the amount follows the same
            // whole-number rule as currency.
            hub->FungsiTambahItem(reward.name, amount);
        }
    });
}

}  // namespace

void RegisterPlayer(reflect::Registry& registry) {
    RegisterStatsHub(registry);
    RegisterMotor(registry);
    RegisterStatusText(registry);

    BindQuestRewards(registry.GetEngine());
}

}  // namespace sorvi::game
