#pragma once
#include <cstdint>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::render {
class AudioSource;
class Slider;
}  // namespace sorvi::render

namespace sorvi::game {

// Ties the settings panel's two volume sliders to the music and the effects audio sources.
class SorviDevUISettingSuara : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevUISettingSuara";

    runtime::Ref<render::Slider> Slider_BGM;             // designer: the music slider
    runtime::Ref<render::Slider> Slider_BGMEffect;       // designer: the effects slider
    runtime::Ref<render::AudioSource> Source_BGM;        // designer: the music source
    runtime::Ref<render::AudioSource> Source_BGMEffect;  // designer: the effects source

    // Bound to the sliders' value-changed events: 0 (music) sets Source_BGM's volume from Slider_BGM,
    // any other id sets Source_BGMEffect's from Slider_BGMEffect.
    void SetVolume(int32_t id);

    // Shows the sources' volumes on the sliders.
    void OnEnable() override;
};

}  // namespace sorvi::game
