#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/inventory/ItemObject.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// The tool binder, on the scene object of an equipped tool item: one frame after it is enabled it
// switches the tool switcher to the item's "IDAlat". Disabling does nothing: the tool stays in hand
// until another is chosen. An item without "IDAlat", or a number with no tool, is one error line and
// no switch.
class SetAlatByID : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SetAlatByID";

    int32_t DapatID = 0;  // run time: the tool number read from the item

    // Integer attribute `name` of the item; 0 with an error line when there is no item or no such
    // integer attribute.
    int32_t AmbilData(std::string name);

    // Timed routine: waits one frame, then binds (see above).
    runtime::Routine FungsiAmbilData();

    void OnEnable() override;

private:
    void Bind();

    runtime::Ref<inventory::ItemObject> item;
};

}  // namespace sorvi::game
