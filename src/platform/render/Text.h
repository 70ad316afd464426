/*
 * Holds a string for the interface; reflection exposes it as the field "text".
 */
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::render {

// An interface text.
class Text final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Text";

    std::string text;
};

}  // namespace sorvi::render
