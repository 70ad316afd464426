/*
 * Copies a scene's lighting into the engine-wide settings once, on waking; the skybox material is
 * shared, not duplicated.
 */
#include "platform/render/SceneRenderSettings.h"

#include "platform/render/RenderSettings.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {

void SceneRenderSettings::Awake() {
    RenderSettings& settings = GetEngine().GetService<RenderSettings>();
    settings.ambientLight = ambientLight;
    settings.fog = fog;
    settings.fogColor = fogColor;
    settings.skybox = skybox;
    settings.sun = sun;
}

}  // namespace sorvi::render
