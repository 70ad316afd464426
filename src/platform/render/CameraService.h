#pragma once
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"

namespace sorvi::render {

class Camera;

// The engine's enabled cameras; made with the first camera. It adds the draw-phase system that runs
// each camera's pre- and post-draw hooks.
class CameraService final : public runtime::Service {
public:
    explicit CameraService(runtime::Engine& engine);

    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Enabled cameras, in the order they were enabled.
    std::vector<Camera*> Cameras() const;

private:
    void Draw();
    void Draw(Camera& camera);

    runtime::Engine& mEngine;
    std::vector<runtime::Ref<Camera>> mCameras;
};

}  // namespace sorvi::render
