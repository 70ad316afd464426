#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"

namespace sorvi::render {

// An interface picture: a sprite tinted by a colour, optionally filled only in part (progress bars,
// cool-down overlays).
class Image final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Image";

    runtime::Color color = runtime::Color::White();
    std::string sprite;  // the sprite's name; empty for none

    // The filled part, 0 to 1 (designer value; values outside are clamped when read or set).
    float fillAmount = 1.0f;
    float GetFillAmount() const;
    void SetFillAmount(float amount);
};

}  // namespace sorvi::render
