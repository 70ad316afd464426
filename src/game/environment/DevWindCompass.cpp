/*
 * Resolves a WindManager once in Start and copies its heading into the object's y angle in each
 * Update, which does nothing while that reference is empty.
 */
#include "game/environment/DevWindCompass.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void DevWindCompass::Start() {
    runtime::GameObject* carrier = windManagerObject.Get();
    if (carrier == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": windManagerObject is not set; the arrow stays still");
        return;
    }
    windManager = runtime::Ref<WindManager>(carrier->GetComponent<WindManager>());
    if (!windManager) {
        GetEngine().GetLog().Error(Describe() + ": " + carrier->Path() +
                                   " has no WindManager; the arrow stays still");
    }
}

void DevWindCompass::Update() {
    const WindManager* manager = windManager.Get();
    if (manager == nullptr) {
        return;
    }
    runtime::Transform& t = GetTransform();
    const runtime::Vector3 e = t.GetEulerAngles();
    // The shader form is (2π − heading) in degrees, so a heading of π/2 sets y to 270 and a
    // heading of 0 sets it to 360.
    t.SetEulerAngles({e.x, manager->GetWindDirectionEuler(true), e.z});
}

}  // namespace sorvi::game
