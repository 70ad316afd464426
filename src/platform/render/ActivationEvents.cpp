/*
 * Passes show and hide requests to the owning object and runs the bound calls on enable.
 */
#include "platform/render/ActivationEvents.h"

#include "platform/runtime/GameObject.h"

namespace sorvi::render {

void ActivationEvents::Show() {
    GetGameObject().SetActive(true);
}

void ActivationEvents::Hide() {
    GetGameObject().SetActive(false);
}

void ActivationEvents::OnEnable() {
    onEnable.Invoke(GetEngine());
}

}  // namespace sorvi::render
