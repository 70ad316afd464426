#pragma once
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// One button operation: the save-slot system saves slot 0 at once.
class SorviDevCobaSave : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevCobaSave";

    void CobaSave();
};

}  // namespace sorvi::game
