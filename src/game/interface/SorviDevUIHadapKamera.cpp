/*
 * Turns the object each frame to face the main camera's transform, which OnEnable looks up and
 * stores.
 */
#include "game/interface/SorviDevUIHadapKamera.h"

#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void SorviDevUIHadapKamera::OnEnable() {
    render::Camera* camera = render::Camera::Main(GetEngine());
    cameraMain = camera != nullptr ? &camera->GetTransform() : nullptr;
}

void SorviDevUIHadapKamera::Update() {
    // With no camera stored, the rotation is left alone.
    if (const runtime::Transform* camera = cameraMain.Get()) {
        GetTransform().LookAt(camera->GetPosition(), runtime::Vector3::Up());
    }
}

}  // namespace sorvi::game
