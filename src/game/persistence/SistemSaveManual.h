#pragma once
#include <string_view>
#include <vector>

#include "platform/inventory/HotbarSaver.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// Stores the hotbar savers' records into the save manager's slot data on request (storage is written
// by the next slot save).
class SistemSaveManual : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemSaveManual";

    // Published at creation; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<SistemSaveManual>> instance;

    std::vector<runtime::Ref<inventory::HotbarSaver>> SaveHotbar;  // designer: the hotbar savers

    // Stores each hotbar saver, in array order, logging "Data ke save" after each one stored.
    void SaveManual();

    void Awake() override;
};

}  // namespace sorvi::game
