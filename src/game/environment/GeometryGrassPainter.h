#pragma once
#include <cstdint>
#include <string_view>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"

namespace sorvi::game {

// The settings for painting grass blades into its object's mesh while a scene is edited. There is no
// scene editor here: the settings are kept with the scene and nothing happens while the game runs.
class GeometryGrassPainter : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "GeometryGrassPainter";

    int32_t grassLimit = 50000;  // most blades in the mesh
    float brushSize = 1.0f;      // world units: radius of the brush
    float density = 1.0f;        // blades per square unit painted
    float sizeWidth = 1.0f;      // width of a blade
    float sizeLength = 1.0f;     // length of a blade
    float normalLimit = 1.0f;    // 0..1: how steep a surface may be painted (1: any)
    runtime::Color AdjustedColor{1.0f, 1.0f, 1.0f, 1.0f};  // tint of new blades
    float rangeR = 0.0f;  // random variation of the tint's red, green and blue
    float rangeG = 0.0f;
    float rangeB = 0.0f;
    int32_t hitMask = 1;    // layers the brush hits
    int32_t paintMask = 1;  // layers grass is painted on
};

}  // namespace sorvi::game
