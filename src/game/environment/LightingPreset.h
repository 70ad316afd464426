#pragma once
#include "platform/render/Gradient.h"

namespace sorvi::game {

// The day's colours, a data asset ("kind": "lightingpreset"): each gradient is a colour over the day,
// position 0 at midnight, 0.5 at noon, 1 at the next midnight.
struct LightingPreset {
    render::Gradient AmbientColor;      // the scene's ambient light
    render::Gradient DirectionalColor;  // the sun light
    render::Gradient FogColor;          // the fog
    render::Gradient SkyboxColor;       // the sky material's "_Tint"
};

}  // namespace sorvi::game
