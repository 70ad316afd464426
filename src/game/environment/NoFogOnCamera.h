#pragma once
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// On a camera: that camera draws with the fog switch `AllowFog`; the scene's switch is put back right
// after it has drawn, so other cameras draw with the scene's own setting.
class NoFogOnCamera : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "NoFogOnCamera";

    bool AllowFog = false;  // designer: whether this camera draws with fog
    bool FogOn = false;     // the scene's fog switch, saved before this camera draws

    void OnPreRender() override;
    void OnPostRender() override;
};

}  // namespace sorvi::game
