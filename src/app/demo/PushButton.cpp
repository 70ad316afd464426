/*
 * Passes a press on to onClick while the button can take it, and logs a refusal otherwise.
 */
#include "app/demo/PushButton.h"

#include "platform/runtime/Engine.h"

namespace sorvi::app::demo {

bool PushButton::Click() {
    if (!IsActiveAndEnabled() || !Interactable) {
        GetEngine().GetLog().Warning(Describe() + ": the button cannot be pressed now");
        return false;
    }
    onClick.Invoke(GetEngine());
    return true;
}

}  // namespace sorvi::app::demo
