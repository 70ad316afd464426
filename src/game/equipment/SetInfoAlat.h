#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// The tool description, on each tool object. Each time the tool object becomes active it names the
// tool in the current-tool holder, lets the fishing controller rearrange its buttons, sets the enemy
// sensor's reach and, for the fishing rod ("Pancing"), the rod's level. A manager that is not
// published is one error line; the other steps still run.
class SetInfoAlat : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SetInfoAlat";

    std::string NamaAlat;       // designer: "Panah", "Pancing", ...
    int32_t SetAreaAttack = 0;  // designer: the enemy sensor's reach; 0 or less: the standard 4
    int32_t LevelPancing = 0;   // designer, the rod only: its level, a row of the catch tables

    void OnEnable() override;
};

}  // namespace sorvi::game
