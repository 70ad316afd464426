#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::app::demo {

// A short-lived light copied from a template.
class Spark final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Spark";

    float Brightness = 1.0f;

    void Start() override;
    void OnDestroy() override;
};

// A part of a spark that names its spark: in a copy, the reference leads to the copy's own spark.
class Glow final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Glow";

    runtime::Ref<Spark> Owner;

    void Start() override;
};

}  // namespace sorvi::app::demo
