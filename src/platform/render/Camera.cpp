/*
 * Keeps the engine's camera list in step with which cameras are enabled, and finds the main camera
 * by taking the first tagged match in that list.
 */
#include "platform/render/Camera.h"

#include "platform/render/CameraService.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {

Camera* Camera::Main(runtime::Engine& engine) {
    for (Camera* camera : engine.GetService<CameraService>().Cameras()) {
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    GetEngine().GetService<CameraService>().Add(*this);
}

void Camera::OnDisable() {
    GetEngine().GetService<CameraService>().Remove(*this);
}

}  // namespace sorvi::render
