#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace sorvi::render {

// Draws its object with a list of materials. The materials are shared assets: changing one changes
// every object drawn with it.
class Renderer final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Renderer";

    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first material, or nullptr when there is none.
    std::shared_ptr<Material> GetSharedMaterial() const;
    // Replaces the first material (adding one to an empty list).
    void SetSharedMaterial(std::shared_ptr<Material> material);
};

}  // namespace sorvi::render
