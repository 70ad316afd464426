#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// Spins its object about one of its own axes at a constant rate, each physics step. With `random`
// the rate is drawn from 300 to 699 degrees per second before the first frame, and about z the spin
// may go either way.
class r_rotation : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "r_rotation";

    float nilai = 0.0f;      // designer: degrees per second
    std::string arah = "y";  // designer: the axis, "x", "y" or "z"; any other spins nothing
    bool random = false;     // designer: draw the rate (and, about z, the way) at the start
    int32_t rand = 0;        // 0 or 1; 1 spins the other way about z when `random` is set

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace sorvi::game
