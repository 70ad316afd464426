#pragma once
#include <string_view>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"

namespace sorvi::render {

enum class LightType { Directional, Point, Spot };

// A light. A directional light (the sun) shines along its transform's forward direction, so its
// rotation is its object's rotation.
class Light final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Light";

    LightType type = LightType::Directional;
    runtime::Color color = runtime::Color::White();
    float intensity = 1.0f;
};

}  // namespace sorvi::render
