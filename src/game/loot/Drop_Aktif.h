#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::physics {
class Collider;
}

namespace sorvi::game {

// Arms a thrown pickup: `waktu` seconds after each enable it switches `Col` on and makes the
// inventory system's Interactable on the same object interactable, so the pickup is collected only
// after it has flown for a moment.
class Drop_Aktif : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Drop_Aktif";

    float waktu = 0.0f;                   // designer: seconds before arming
    runtime::Ref<physics::Collider> Col;  // designer: the collider switched on

    void OnEnable() override;

private:
    runtime::Routine Aktifkan();
};

}  // namespace sorvi::game
