#pragma once
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// A component without fields that does nothing and stores nothing; the hotbars are saved by the
// inventory package's HotbarSaver (inventory::IDAmountIndexSaveData entries). Scenes may carry it.
class ItemHotbarSaver : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ItemHotbarSaver";
};

}  // namespace sorvi::game
