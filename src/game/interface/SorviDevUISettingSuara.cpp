/*
 * Copies volumes between two sliders and two audio sources: OnEnable goes from source to slider,
 * SetVolume from slider to source. Both fetch their references through Needed, which logs an unset
 * one and returns null, so a pair is used only when both halves are there.
 */
#include "game/interface/SorviDevUISettingSuara.h"

#include <string>

#include "platform/render/AudioSource.h"
#include "platform/render/Slider.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

namespace {
// "<who> ignored: <name> is not set" when `ref` reads none.
template <class T>
T* Needed(runtime::Engine& engine, const runtime::Ref<T>& ref, const std::string& who,
          std::string_view name) {
    T* value = ref.Get();
    if (value == nullptr) {
        engine.GetLog().Error(who + " ignored: " + std::string(name) + " is not set");
    }
    return value;
}
}  // namespace

void SorviDevUISettingSuara::OnEnable() {
    // Each pair on its own: one missing reference leaves the other slider working.
    const std::string who = Describe() + ": showing the volumes";
    runtime::Engine& engine = GetEngine();
    render::Slider* music = Needed(engine, Slider_BGM, who, "Slider_BGM");
    // Fetched before either pointer is tested, so a pair with both references unset gives two
    // error lines.
    render::AudioSource* musicSource = Needed(engine, Source_BGM, who, "Source_BGM");
    if (music != nullptr && musicSource != nullptr) {
        music->SetValue(musicSource->GetVolume());
    }
    render::Slider* effects = Needed(engine, Slider_BGMEffect, who, "Slider_BGMEffect");
    render::AudioSource* effectsSource = Needed(engine, Source_BGMEffect, who, "Source_BGMEffect");
    if (effects != nullptr && effectsSource != nullptr) {
        effects->SetValue(effectsSource->GetVolume());
    }
}

void SorviDevUISettingSuara::SetVolume(int32_t id) {
    const std::string who = Describe() + ": SetVolume(" + std::to_string(id) + ")";
    runtime::Engine& engine = GetEngine();
    // Ids 1 and -1 both pick the effects pair; only 0 picks the music. The slider and the source
    // must be chosen by the same flag to stay matched.
    const bool effects = id != 0;
    render::Slider* slider = Needed(engine, effects ? Slider_BGMEffect : Slider_BGM, who,
                                    effects ? "Slider_BGMEffect" : "Slider_BGM");
    render::AudioSource* source = Needed(engine, effects ? Source_BGMEffect : Source_BGM, who,
                                         effects ? "Source_BGMEffect" : "Source_BGM");
    if (slider != nullptr && source != nullptr) {
        // The volume is read from the slider, as the call carries only the id. It is handed over
        // unscaled: a slider at 0.4 sets 0.4.
        source->SetVolume(slider->GetValue());
    }
}

}  // namespace sorvi::game
