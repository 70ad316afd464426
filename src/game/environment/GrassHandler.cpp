/*
 * Looks up a material and a WindManager once in Start, then passes the manager's wind vector to
 * the material every frame. The two lookups are independent: each logs its own error and returns,
 * so a failure in one does not stop the other from running. Update needs both results and does
 * nothing without them.
 */
#include "game/environment/GrassHandler.h"

#include <string>

#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void GrassHandler::Start() {
    TakeMaterial();
    TakeWindManager();
}

void GrassHandler::TakeMaterial() {
    const size_t index = grassIsFirstMaterial ? 0 : 1;
    const auto* renderer = GetComponent<render::Renderer>();
    if (renderer == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": no Renderer on its object; the grass gets no wind");
        return;
    }
    // The size test comes first so that the index is never used past the end: with one material
    // and grassIsFirstMaterial false, index 1 is not below size 1 and the error is logged.
    if (index >= renderer->sharedMaterials.size() || !renderer->sharedMaterials[index]) {
        GetEngine().GetLog().Error(Describe() + ": the Renderer has no " + (index == 0 ? "first" : "second") +
                                   " material (grassIsFirstMaterial is " +
                                   (grassIsFirstMaterial ? "true" : "false") + "); the grass gets no wind");
        return;
    }
    grassMaterial = renderer->sharedMaterials[index];
}

void GrassHandler::TakeWindManager() {
    runtime::GameObject* carrier = nullptr;
    if (findWindManagerInScene) {
        carrier = GetEngine().FindWithTag(kWindManagerTag);
        if (carrier == nullptr) {
            GetEngine().GetLog().Error(Describe() + ": no object tagged \"" + std::string(kWindManagerTag) +
                                       "\"; the grass gets no wind");
            return;
        }
    } else {
        carrier = windManagerObject.Get();
        if (carrier == nullptr) {
            GetEngine().GetLog().Error(Describe() + ": windManagerObject is not set; the grass gets no wind");
            return;
        }
    }
    windManager = runtime::Ref<WindManager>(carrier->GetComponent<WindManager>());
    if (!windManager) {
        GetEngine().GetLog().Error(Describe() + ": " + carrier->Path() +
                                   " has no WindManager; the grass gets no wind");
    }
}

void GrassHandler::Update() {
    WindManager* manager = windManager.Get();
    if (manager == nullptr || !grassMaterial) {
        return;
    }
    // The call also writes a log line, so a handler that has both its material and its manager
    // adds one per frame.
    grassMaterial->SetVector("_WindFrequency", manager->GetWindDirectionVector());
}

}  // namespace sorvi::game
