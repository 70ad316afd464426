#pragma once
#include <string>
#include <string_view>

#include "platform/render/Text.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// Shows the clock of LightingManager.WaktuSekarang as "HH:MM" on the text of its own object.
class TextWaktu : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TextWaktu";

    runtime::Ref<render::Text> TextTimer;  // the Text on this object, taken before the first frame
    float Data_Waktu = 0.0f;               // the clock in game minutes since midnight

    // "HH:MM" of a clock in game minutes since midnight: hours and minutes rounded down, each at
    // least two digits.
    static std::string Format(float minutes);

    void Start() override;
    void Update() override;
};

}  // namespace sorvi::game
