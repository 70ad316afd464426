/*
 * Holds the enabled cameras in order and draws them once per run of the draw-phase system. Camera
 * adds and removes itself through its enable hooks, and Draw() walks a copy of the list so that
 * hooks may change the original. The list holds Refs, so an entry whose camera is gone tests false
 * and is skipped.
 */
#include "platform/render/CameraService.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"

namespace sorvi::render {

using runtime::Component;
using runtime::Ref;

CameraService::CameraService(runtime::Engine& engine) : mEngine(engine) {
    engine.AddSystem(runtime::Phase::Draw, runtime::system_priority::kCameras, "Cameras", [this] { Draw(); });
}

void CameraService::Add(Camera& camera) {
    // Removing first keeps a camera from being listed twice and moves one added again to the end
    // of the drawing order.
    Remove(camera);
    mCameras.emplace_back(camera);
}

void CameraService::Remove(Camera& camera) {
    // Also drops entries whose camera no longer exists, so dead Refs do not pile up.
    std::erase_if(mCameras, [&](const Ref<Camera>& c) { return c.Get() == &camera || !c; });
}

std::vector<Camera*> CameraService::Cameras() const {
    std::vector<Camera*> out;
    for (const Ref<Camera>& c : mCameras) {
        if (c && c->IsActiveAndEnabled()) {
            out.push_back(c.Get());
        }
    }
    return out;
}

void CameraService::Draw() {
    // A hook may enable or disable cameras; each camera is checked again just before it draws.
    const std::vector<Ref<Camera>> cameras = mCameras;
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->IsActiveAndEnabled()) {
            Draw(*camera);
        }
    }
}

void CameraService::Draw(Camera& camera) {
    const auto listeners = [&camera] {
        std::vector<Ref<Component>> out;
        for (const auto& c : camera.GetGameObject().Components()) {
            if (c->IsActiveAndEnabled()) {
                out.emplace_back(c.get());
            }
        }
        return out;
    };
    const auto call = [this](Component& c, const char* hook, void (Component::*fn)()) {
        runtime::Guarded(mEngine.GetLog(), c, hook, [&] { (c.*fn)(); });
    };
    for (const Ref<Component>& c : listeners()) {
        // An earlier hook in this pass may have disabled or destroyed this component since the
        // list was taken.
        if (c && c->IsActiveAndEnabled()) {
            call(*c, "OnPreRender", &Component::OnPreRender);
        }
    }
    ++camera.mDrawCount;
    // The list is taken afresh, so a component enabled during OnPreRender still gets OnPostRender.
    for (const Ref<Component>& c : listeners()) {
        if (c && c->IsActiveAndEnabled()) {
            call(*c, "OnPostRender", &Component::OnPostRender);
        }
    }
}

}  // namespace sorvi::render
