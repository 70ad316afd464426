/*
 * Carries a tool number from the bound inventory item to the published tool switcher. OnEnable
 * starts the routine, Bind runs after its wait and keeps the item reference, and AmbilData can
 * read attributes only once that reference is set.
 */
#include "game/equipment/SetAlatByID.h"

#include "game/core/Instance.h"
#include "game/equipment/ItemOnObject.h"
#include "game/equipment/SistemAlat.h"
#include "game/player/ItemAttributes.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SetAlatByID::OnEnable() {
    StartRoutine(FungsiAmbilData());
}

runtime::Routine SetAlatByID::FungsiAmbilData() {
    co_await runtime::Seconds(0.0f);
    Bind();
}

void SetAlatByID::Bind() {
    const std::string who = Describe() + ": binding the tool";
    item = ItemOnObject(*this, who);
    if (!item) {
        return;
    }
    SistemAlat* tools = Published<SistemAlat>(GetEngine(), who);
    int32_t id = 0;
    if (tools == nullptr ||
        !ReadIntAttributes(*item->GetItem(), {{"IDAlat", &id}}, GetEngine().GetLog(), who) ||
        !tools->CheckTool(id, who)) {
        return;
    }
    DapatID = id;
    // SetAlat takes its number from the switcher's own field, so the field is written first.
    // CheckTool has accepted the number by now, so a bad one never replaces the current tool
    // number.
    tools->IDAlat = DapatID;
    tools->SetAlat();
}

int32_t SetAlatByID::AmbilData(std::string name) {
    int32_t value = 0;
    if (!item || item->GetItem() == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": AmbilData(\"" + name + "\") ignored: no item bound yet");
        return 0;
    }
    ReadIntAttributes(*item->GetItem(), {{name.c_str(), &value}}, GetEngine().GetLog(),
                      Describe() + ": AmbilData");
    return value;
}

}  // namespace sorvi::game
