/*
 * Mirrors the bonuses of an equipped item into one category record of the statistics hub and
 * zeroes them when the item goes. Bind and Clear both write through SetDataKarakter and then call
 * TotalData. The item reference that Bind stores tells OnDisable and OnDestroy whether there can
 * be anything to clear, and the category is read from the item again each time instead of being
 * remembered.
 */
#include "game/equipment/SetItemEquipable.h"

#include "game/core/Instance.h"
#include "game/equipment/ItemOnObject.h"
#include "game/equipment/SistemWeapon.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/ItemAttributes.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SetItemEquipable::OnEnable() {
    StartRoutine(FungsiAmbilData());
}

runtime::Routine SetItemEquipable::FungsiAmbilData() {
    co_await runtime::Seconds(0.0f);
    Bind();
}

// Dereferences the hub without a null test, so a caller has to find it through Published first, as
// Bind, Clear and SetDataKarakter do.
bool SetItemEquipable::CheckCategory(int32_t category, const std::string& who) const {
    const CharacterStatsSorviDev* hub = CharacterStatsSorviDev::instance.Value().Get();
    return runtime::CheckIndex(GetEngine().GetLog(), who, "ItemTambahan of " + hub->Describe(), category,
                               hub->ItemTambahan.size());
}

void SetItemEquipable::DrawUnlessAutoHide(const std::string& who) {
    SistemWeapon* weapon = Published<SistemWeapon>(GetEngine(), who + ": drawing the weapon");
    // With AutoHideKah set the weapon is left as it is, drawn or holstered.
    if (weapon != nullptr && !weapon->AutoHideKah) {
        weapon->PakaiSenjataOtomatis();
    }
}

void SetItemEquipable::Bind() {
    const std::string who = Describe() + ": binding the equipment";
    item = ItemOnObject(*this, who);
    if (!item) {
        return;
    }
    CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(GetEngine(), who);
    if (hub == nullptr) {
        return;
    }
    int32_t category = 0;
    int32_t atk = 0;
    int32_t maxAtk = 0;
    int32_t critRate = 0;
    int32_t critDamage = 0;
    int32_t hp = 0;
    int32_t mp = 0;
    // All seven values are read and the category is checked before the first write, so a failed
    // read leaves the record and the totals as they were.
    if (!ReadIntAttributes(*item->GetItem(),
                           {{"IDKategori", &category},
                            {"ATK", &atk},
                            {"MAtk", &maxAtk},
                            {"CritRate", &critRate},
                            {"CritDMG", &critDamage},
                            {"HP", &hp},
                            {"MP", &mp}},
                           GetEngine().GetLog(), who) ||
        !CheckCategory(category, who)) {
        return;
    }
    SetDataKarakter(category, atk, maxAtk, critRate, critDamage, hp, mp);
    hub->TotalData();
    DrawUnlessAutoHide(who);
}

// Dereferences item untested, so the caller must have checked that it is bound. The record is
// overwritten with zeros, not reduced by the item's values, so clearing twice gives the same
// result as clearing once.
bool SetItemEquipable::Clear(const std::string& who) {
    CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(GetEngine(), who);
    if (hub == nullptr) {
        return false;
    }
    int32_t category = 0;
    if (!ReadIntAttributes(*item->GetItem(), {{"IDKategori", &category}}, GetEngine().GetLog(), who) ||
        !CheckCategory(category, who)) {
        return false;
    }
    SetDataKarakter(category, 0, 0, 0, 0, 0, 0);
    hub->TotalData();
    return true;
}

void SetItemEquipable::OnDisable() {
    // Disabled before the first bind ran (equipped and unequipped within one frame): nothing was
    // written, so there is nothing to clear.
    if (!item || item->GetItem() == nullptr) {
        return;
    }
    const std::string who = Describe() + ": clearing the equipment";
    if (!Clear(who)) {
        return;
    }
    GetEngine().GetLog().Write("Disable");
    DrawUnlessAutoHide(who);
}

// OnDisable does not reset item, so if it ran before this, the same record is zeroed a second time
// and the totals are refreshed again.
void SetItemEquipable::OnDestroy() {
    if (!item || item->GetItem() == nullptr) {
        return;
    }
    const std::string who = Describe() + ": clearing the destroyed equipment";
    if (!Clear(who)) {
        return;
    }
    DrawUnlessAutoHide(who);
    GetEngine().GetLog().Write("TerHancur");
}

int32_t SetItemEquipable::AmbilData(std::string name) {
    int32_t value = 0;
    if (!item || item->GetItem() == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": AmbilData(\"" + name + "\") ignored: no item bound yet");
        return 0;
    }
    ReadIntAttributes(*item->GetItem(), {{name.c_str(), &value}}, GetEngine().GetLog(),
                      Describe() + ": AmbilData");
    return value;
}

void SetItemEquipable::SetDataKarakter(int32_t IDKategori, int32_t atk, int32_t MAtk, int32_t CritRate,
                                       int32_t CritDMG, int32_t MaxHP, int32_t MaxMP) {
    // Callable from outside, so it repeats the hub and category checks that Bind and Clear have
    // already made. It does not refresh the totals; that is left to the caller.
    const std::string who = Describe() + ": SetDataKarakter";
    if (Published<CharacterStatsSorviDev>(GetEngine(), who) == nullptr || !CheckCategory(IDKategori, who)) {
        return;
    }
    // The cast relies on CheckCategory having refused negative numbers. With five records,
    // categories 0 to 4 get here.
    ItemEquipableAdd& record =
        CharacterStatsSorviDev::instance.Value()->ItemTambahan[static_cast<size_t>(IDKategori)];
    record.Add_On_ATK = atk;
    record.Add_On_MATK = MAtk;
    record.Add_On_CritRate = CritRate;
    record.Add_On_CritDMG = CritDMG;
    record.Add_On_HP = MaxHP;
    record.Add_On_MP = MaxMP;
}

}  // namespace sorvi::game
