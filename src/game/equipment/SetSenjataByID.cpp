/*
 * Turns an equipped item's attributes into the selected weapon slot, the hub's weapon bonuses and
 * the damage record of the in-hand model. Bind passes the values to SistemWeapon and
 * CharacterStatsSorviDev in a fixed order, because later calls read what earlier ones wrote.
 * OnDisable undoes the bonuses alone.
 */
#include "game/equipment/SetSenjataByID.h"

#include "game/core/Instance.h"
#include "game/equipment/ItemOnObject.h"
#include "game/equipment/SistemWeapon.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/ItemAttributes.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SetSenjataByID::OnEnable() {
    StartRoutine(FungsiAmbilData());
}

runtime::Routine SetSenjataByID::FungsiAmbilData() {
    co_await runtime::Seconds(0.0f);
    Bind();
}

void SetSenjataByID::Bind() {
    const std::string who = Describe() + ": binding the weapon";
    item = ItemOnObject(*this, who);
    if (!item) {
        return;
    }
    SistemWeapon* weapon = Published<SistemWeapon>(GetEngine(), who);
    // The hub is looked up only when the weapon controller was found, so the single null test
    // below covers both and one missing manager gives one error line.
    CharacterStatsSorviDev* hub =
        weapon != nullptr ? Published<CharacterStatsSorviDev>(GetEngine(), who) : nullptr;
    if (hub == nullptr) {
        return;
    }
    // Everything is read and checked before anything is written.
    const inventory::Item& data = *item->GetItem();
    runtime::Log& log = GetEngine().GetLog();
    int32_t slot = 0;
    bool autoHide = false;
    int32_t attack = 0;
    int32_t maxAttack = 0;
    int32_t critRate = 0;
    int32_t critDamage = 0;
    // The tests run left to right and stop at the first failure. CheckSlot must come after the
    // read of IDPedang, as it needs the slot number.
    if (!ReadIntAttributes(data, {{"IDPedang", &slot}}, log, who) ||
        !ReadBoolAttribute(data, "AutoHide", autoHide, log, who) ||
        !ReadIntAttributes(
            data,
            {{"Attack", &attack}, {"MAtk", &maxAttack}, {"CritRate", &critRate}, {"CritDMG", &critDamage}},
            log, who) ||
        !weapon->CheckSlot(slot, who)) {
        return;
    }
    DapatID = slot;
    weapon->AutoHideKah = autoHide;
    // SwapWeapon shows the slot that ID_Weap names, so the number is set before the call.
    weapon->ID_Weap = DapatID;
    weapon->SwapWeapon();
    // SwapWeapon keeps the drawn or holstered state, so a weapon that stays out is drawn
    // explicitly.
    if (!weapon->AutoHideKah) {
        weapon->PakaiSenjataOtomatis();
    }
    SetDataKarakter(attack, maxAttack, critRate, critDamage);
    hub->TotalData();
    // Copies the hub's totals into the weapon, so it has to follow TotalData; earlier it would
    // copy totals without this weapon's bonuses.
    weapon->SetKemampuanSenjata();
}

void SetSenjataByID::OnDisable() {
    CharacterStatsSorviDev* hub =
        Published<CharacterStatsSorviDev>(GetEngine(), Describe() + ": clearing the weapon");
    if (hub == nullptr) {
        return;
    }
    SetDataKarakter(0, 0, 0, 0);
    hub->TotalData();
}

int32_t SetSenjataByID::AmbilData(std::string name) {
    int32_t value = 0;
    if (!item || item->GetItem() == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": AmbilData(\"" + name + "\") ignored: no item bound yet");
        return 0;
    }
    ReadIntAttributes(*item->GetItem(), {{name.c_str(), &value}}, GetEngine().GetLog(),
                      Describe() + ": AmbilData");
    return value;
}

void SetSenjataByID::SetDataKarakter(int32_t atk, int32_t MAtk, int32_t CritRate, int32_t CritDMG) {
    CharacterStatsSorviDev* hub =
        Published<CharacterStatsSorviDev>(GetEngine(), Describe() + ": SetDataKarakter");
    if (hub == nullptr) {
        return;
    }
    hub->Add_Atk = atk;
    hub->Add_MAtk = MAtk;
    hub->Add_CritRate = CritRate;
    hub->Add_CritDMG = CritDMG;
}

}  // namespace sorvi::game
