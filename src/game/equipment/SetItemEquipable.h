#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/inventory/ItemObject.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// The equipment binder, on the scene object of any other equipped item. One frame after it is enabled
// it writes the item's six bonuses ("ATK", "MAtk", "CritRate", "CritDMG", "HP", "MP") into the hub's
// record of the item's category "IDKategori"; disabling and destroying clear that record ("Disable",
// "TerHancur"). Each step draws the weapon unless it puts itself away. An item without those
// attributes, or a category outside the hub's records, is one error line and no effect.
class SetItemEquipable : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SetItemEquipable";

    int32_t DapatID = 0;     // declared, not written
    int32_t IDKategori = 0;  // declared, not written

    // Integer attribute `name` of the item; 0 with an error line when there is no item or no such
    // integer attribute.
    int32_t AmbilData(std::string name);
    // Writes entry `IDKategori` of the hub's ItemTambahan (all six bonuses).
    void SetDataKarakter(int32_t IDKategori, int32_t atk, int32_t MAtk, int32_t CritRate, int32_t CritDMG,
                         int32_t MaxHP, int32_t MaxMP);

    // Timed routine: waits one frame, then binds (see above).
    runtime::Routine FungsiAmbilData();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bind();
    // Zeroes the item's category and refreshes the totals; false (one error line) when it cannot.
    bool Clear(const std::string& who);
    // The category record exists; otherwise one error line.
    bool CheckCategory(int32_t category, const std::string& who) const;
    // Draws the weapon unless it puts itself away.
    void DrawUnlessAutoHide(const std::string& who);

    runtime::Ref<inventory::ItemObject> item;
};

}  // namespace sorvi::game
