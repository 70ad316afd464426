#pragma once
#include <memory>
#include <string_view>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::render {

// A scene's lighting, carried by one object of the scene file: when it wakes (as the scene loads) it
// writes its values into the engine's RenderSettings. Its defaults are the engine defaults, so a
// scene states only what it changes. A copy made later writes again when it wakes.
class SceneRenderSettings final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SceneRenderSettings";

    runtime::Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    bool fog = false;
    runtime::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::shared_ptr<Material> skybox;  // may be none
    runtime::Ref<Light> sun;           // may be none

    void Awake() override;
};

}  // namespace sorvi::render
