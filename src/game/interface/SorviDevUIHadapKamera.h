#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// Keeps a world-space interface element (a name plate, a health bar) turned towards the main camera.
// The camera is looked up at each enable only: enabled while there is none, the element keeps its
// rotation until it is enabled again with one.
class SorviDevUIHadapKamera : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevUIHadapKamera";

    // --- Fields, in declared order ----------------------------------------------------------------
    runtime::Ref<runtime::Transform> cameraMain;  // the main camera's transform at the last enable

    void OnEnable() override;
    void Update() override;
};

}  // namespace sorvi::game
