#pragma once
#include <string_view>

#include "platform/controller/HealthBar.h"

namespace sorvi::game {

// The package's floating health bar, hidden until the scene shows it: each enable hides the inner bar
// object, and the first enable also hides the bar's own object.
class HealthBarSorviDev : public controller::HealthBar {
public:
    static constexpr std::string_view kClassName = "HealthBarSorviDev";

    bool PertamaHilang = false;  // the bar has already hidden itself once

protected:
    void OnEnabledAfterSetup() override;
};

}  // namespace sorvi::game
