/*
 * Reads and replaces the first entry of a renderer's material list, leaving later entries alone;
 * setting null stores a null entry.
 */
#include "platform/render/Renderer.h"

namespace sorvi::render {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
}

}  // namespace sorvi::render
