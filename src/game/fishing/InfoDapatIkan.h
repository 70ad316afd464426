#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::render {
class Image;
class Text;
}  // namespace sorvi::render

namespace sorvi::game {

// On the catch popup: each time it is shown it takes its designed scale back (its closing shrinks it
// to zero), shows the icon and name of the fishing controller's last catch, and closes itself: 3 s
// later it shrinks over 0.5 s (OutBack) and hides.
class InfoDapatIkan : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "InfoDapatIkan";

    runtime::Ref<render::Image> GambarNya;    // designer: shows the catch's icon
    runtime::Ref<render::Text> TeksNamaIkan;  // designer: shows the catch's name

    // Timed routine: the closing.
    runtime::Routine Tutup();

    void Awake() override;
    void OnEnable() override;

private:
    runtime::Vector3 mScale = runtime::Vector3::One();  // the scale the popup was designed with
};

}  // namespace sorvi::game
