/*
 * Copies object positions into fixed-size arrays and sends them to a material with the number of
 * slots in use. Refresh fills an array and returns that number; Update does this for both lists
 * every frame, while AddCutObject does it for the cuts alone through SendCuts. Nothing here
 * resizes the arrays, so the whole array is sent each time and the count tells how much of it
 * belongs to the list.
 */
#include "game/environment/InteractionHolder.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

size_t InteractionHolder::Refresh(const std::vector<runtime::Ref<runtime::GameObject>>& objects,
                                  std::vector<runtime::Vector4>& positions, std::string_view listName) {
    // With 120 bend objects and 100 slots, count is 100 and entries 100 to 119 are skipped. An
    // entry whose object is gone still counts, so the entries after it keep their slots.
    const size_t count = std::min(objects.size(), positions.size());
    if (objects.size() > positions.size()) {
        mReported.Report(GetEngine().GetLog(), listName, [&] {
            return Describe() + ": " + std::string(listName) + " holds " + std::to_string(objects.size()) +
                   " objects but the grass takes " + std::to_string(positions.size()) +
                   "; the objects past that are left out";
        });
    } else {
        mReported.Forget(listName);
    }
    for (size_t i = 0; i < count; ++i) {
        if (const runtime::GameObject* object = objects[i].Get()) {
            const runtime::Vector3 p = object->GetTransform().GetPosition();
            positions[i] = {p.x, p.y, p.z, 0.0f};
        }
    }
    return count;
}

render::Material* InteractionHolder::Material() {
    if (!grassMaterial) {
        mReported.Report(GetEngine().GetLog(), "grassMaterial",
                         [&] { return Describe() + ": grassMaterial is not set; the grass is not bent"; });
        return nullptr;
    }
    mReported.Forget("grassMaterial");
    return grassMaterial.get();
}

void InteractionHolder::SendCuts(size_t count) {
    if (render::Material* material = Material()) {
        material->SetFloat("_CutPositionArray", static_cast<float>(count));
        material->SetVectorArray("_CutPositions", cutPositions);
    }
}

void InteractionHolder::Update() {
    // Both lists are refreshed before the material is checked, so the positions stay current even
    // while no material is set.
    const size_t bends = Refresh(bendObjects, bendPositions, "bendObjects");
    const size_t cuts = Refresh(cutObjects, cutPositions, "cutObjects");
    if (render::Material* material = Material()) {
        material->SetFloat("_PositionArray", static_cast<float>(bends));
        material->SetVectorArray("_Positions", bendPositions);
        material->SetFloat("_CutPositionArray", static_cast<float>(cuts));
        material->SetVectorArray("_CutPositions", cutPositions);
    }
}

void InteractionHolder::AddCutObject(runtime::GameObject* go) {
    if (go == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": AddCutObject without an object; nothing is added");
        return;
    }
    // An object added twice takes two slots, and one added past the array's size stays in the list
    // but is not sent.
    cutObjects.emplace_back(go);
    SendCuts(Refresh(cutObjects, cutPositions, "cutObjects"));
}

}  // namespace sorvi::game
