#pragma once
#include <memory>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"

namespace sorvi::render {

// The scene-wide lighting of the engine: ambient light, fog and sky. One per engine; whoever loads a
// scene writes the scene's values here.
class RenderSettings final : public runtime::Service {
public:
    explicit RenderSettings(runtime::Engine&) {}

    runtime::Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    bool fog = false;
    runtime::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::shared_ptr<Material> skybox;  // the sky material; may be none
    runtime::Ref<Light> sun;           // the light the sky takes its sun from; may be none
};

}  // namespace sorvi::render
