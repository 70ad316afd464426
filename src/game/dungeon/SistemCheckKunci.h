#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// A key check at scene start: half a second after the scene begins it takes from the player every
// unit of each item named in `NamaItem`, logging "<amount> : <name>" for each name, held or not.
class SistemCheckKunci : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemCheckKunci";

    std::vector<std::string> NamaItem;  // designer: item-definition names, checked in order

    void Start() override;

private:
    runtime::Routine Check();
};

}  // namespace sorvi::game
