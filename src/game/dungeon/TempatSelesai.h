#pragma once
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// The finish point of a dungeon run; its button scores the run.
class TempatSelesai : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TempatSelesai";

    // Asks the published run manager for the rewards.
    void btn_finish();
};

}  // namespace sorvi::game
