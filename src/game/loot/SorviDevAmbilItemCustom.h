#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// A pickup that gives one named item when taken (AmbilItem, bound to the event that takes it) and
// then removes itself, so it gives its item once.
class SorviDevAmbilItemCustom : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevAmbilItemCustom";

    std::string NamaItem;  // designer: the item-definition name to give

    // One NamaItem through the statistics hub, then the pickup's object is destroyed. With no hub
    // published: one error line, and the pickup stays to be taken later.
    void AmbilItem();
};

}  // namespace sorvi::game
