/*
 * Swaps the engine-wide fog switch around one camera's drawing; OnPreRender must run first,
 * because OnPostRender writes back whatever FogOn holds.
 */
#include "game/environment/NoFogOnCamera.h"

#include "platform/render/RenderSettings.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void NoFogOnCamera::OnPreRender() {
    auto& settings = GetEngine().GetService<render::RenderSettings>();
    FogOn = settings.fog;
    settings.fog = AllowFog;
}

void NoFogOnCamera::OnPostRender() {
    GetEngine().GetService<render::RenderSettings>().fog = FogOn;
}

}  // namespace sorvi::game
