#pragma once
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// One row of a reward list: where the run manager writes an item's icon, name and amount.
class SorviDevItemRewards : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevItemRewards";

    runtime::Ref<render::Image> GambarItem;  // designer: the item's icon
    runtime::Ref<render::Text> Teksnya;      // designer: the item's name
    runtime::Ref<render::Text> TextJumlah;   // designer: the amount
};

}  // namespace sorvi::game
