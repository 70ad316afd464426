#include "game/loot/Drop_Aktif.h"

#include "platform/inventory/Interactable.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void Drop_Aktif::OnEnable() {
    StartRoutine(Aktifkan());
}

runtime::Routine Drop_Aktif::Aktifkan() {
    co_await runtime::Seconds(waktu);
    // Each missing part is a designer error of its own: the other one is still armed.
    if (physics::Collider* collider = Col.Get()) {
        collider->SetEnabled(true);
    } else {
        GetEngine().GetLog().Error(Describe() + ": Col is not set; no collider is switched on");
    }
    if (auto* interactable = GetComponent<inventory::Interactable>()) {
        interactable->SetInteractable(true);
    } else {
        GetEngine().GetLog().Error(Describe() + ": the object has no Interactable to arm");
    }
}

}  // namespace sorvi::game
