#pragma once
#include <string_view>

#include "game/environment/WindManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// An arrow that shows the wind: every frame its object turns about the vertical to the manager's
// heading for the shader, keeping its own x and z angles.
class DevWindCompass : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "DevWindCompass";

    runtime::Ref<runtime::GameObject> windManagerObject;  // designer: carries the WindManager
    runtime::Ref<WindManager> windManager;                // taken before the first frame

    void Start() override;
    void Update() override;
};

}  // namespace sorvi::game
