#pragma once
#include <string>
#include <string_view>

#include "platform/inventory/Fwd.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// Tells the scene, half a second after it starts, whether an inventory holds an item: OnItemExist
// when `Inven` holds an item of exactly the definition `NamaItem` (items of derived definitions do
// not count), OnItemNotExist otherwise.
class CheckItemExist : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "CheckItemExist";

    runtime::Ref<inventory::Inventory> Inven;  // designer: the inventory to look in
    std::string NamaItem;                      // designer: the item-definition name to look for
    reflect::BoundEvent OnItemExist;           // designer-bound
    reflect::BoundEvent OnItemNotExist;        // designer-bound

    void Start() override;

private:
    runtime::Routine Periksa();
};

}  // namespace sorvi::game
