#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Fwd.h"

namespace sorvi::render {

// A camera. Each frame, in the draw phase, every enabled camera on an active object draws: first
// OnPreRender runs on every enabled component of the camera's object (in component order), then the
// camera draws (nothing, headless), then OnPostRender runs on them. Cameras draw in the order they
// were enabled.
class Camera final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Camera";
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    Camera() = default;

    float farClipPlane = 1000.0f;  // world units: the view distance

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* Main(runtime::Engine& engine);
    // How many times this camera has drawn.
    int DrawCount() const { return mDrawCount; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraService;
    int mDrawCount = 0;
};

}  // namespace sorvi::render
