#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"

namespace sorvi::render {

// A text standing in the world (damage numbers).
class TextMesh final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TextMesh";

    std::string text;
    runtime::Color color = runtime::Color::White();
};

}  // namespace sorvi::render
