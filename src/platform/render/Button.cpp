/*
 * Turns a press into calls to the listeners and then the bindings. When a press is refused, an
 * inactive object is named as the reason even if the button is disabled too.
 */
#include "platform/render/Button.h"

#include "platform/runtime/Engine.h"

namespace sorvi::render {

bool Button::Click() {
    runtime::Engine& engine = GetEngine();
    if (!IsActiveAndEnabled()) {
        engine.GetLog().Warning(
            Describe() + ": press ignored: the button is " +
            (GetGameObject().IsActiveInHierarchy() ? "disabled" : "on an inactive object"));
        return false;
    }
    onClick.Invoke(engine.GetLog(), Describe(), "onClick");
    onClickBindings.Invoke(engine);
    return true;
}

}  // namespace sorvi::render
