#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/inventory/ItemObject.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// The weapon binder, on the scene object of an equipped weapon item. One frame after it is enabled it
// selects the weapon slot of the item's "IDPedang", sets the auto-holster from "AutoHide", draws a
// weapon that does not put itself away, writes the bonuses "Attack", "MAtk", "CritRate" and "CritDMG"
// into the statistics hub and the new totals into the in-hand weapon's damage record. Disabling
// zeroes the four bonuses (the slot stays shown). An item without those attributes, or a slot that
// does not exist, is one error line and no effect.
class SetSenjataByID : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SetSenjataByID";

    int32_t DapatID = 0;  // run time: the weapon slot read from the item

    // Integer attribute `name` of the item; 0 with an error line when there is no item or no such
    // integer attribute.
    int32_t AmbilData(std::string name);
    // Writes the hub's weapon bonuses Add_Atk, Add_MAtk, Add_CritRate, Add_CritDMG.
    void SetDataKarakter(int32_t atk, int32_t MAtk, int32_t CritRate, int32_t CritDMG);

    // Timed routine: waits one frame, then binds (see above).
    runtime::Routine FungsiAmbilData();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();

    runtime::Ref<inventory::ItemObject> item;
};

}  // namespace sorvi::game
