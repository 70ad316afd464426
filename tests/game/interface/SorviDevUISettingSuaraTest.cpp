/*
 * Drives a settings panel, loaded hidden from JSON, and checks how volumes travel between two
 * sliders and two audio sources. Activating the panel copies each source's volume to its slider.
 * After that, moving a slider fires its onValueChanged binding, which calls SetVolume with 0 or 1
 * and writes the slider's value to the matching source. The panel has to be activated before the
 * sliders mean anything.
 */
#include "game/interface/SorviDevUISettingSuara.h"

#include <gtest/gtest.h>

#include <string>

#include "PanelsFixture.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Slider.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

// The music (0.8) and effects (0.6) sources and a hidden panel with the two sliders bound to SetVolume.
class VolumeSliders : public PanelsFixture {
protected:
    VolumeSliders() {
        LoadOrFail(R"([
            {"name": "Musik", "components": [{"class": "AudioSource", "volume": 0.8}]},
            {"name": "Efek", "components": [{"class": "AudioSource", "volume": 0.6}]},
            {"name": "Panel", "active": false, "components": [{"class": "SorviDevUISettingSuara",
                "Slider_BGM": {"object": "Panel/BGM", "component": "Slider"},
                "Slider_BGMEffect": {"object": "Panel/Efek", "component": "Slider"},
                "Source_BGM": {"object": "Musik", "component": "AudioSource"},
                "Source_BGMEffect": {"object": "Efek", "component": "AudioSource"}}],
             "children": [
                {"name": "BGM", "components": [{"class": "Slider", "onValueChanged": [
                    {"object": "Panel", "component": "SorviDevUISettingSuara", "method": "SetVolume",
                     "argument": 0}]}]},
                {"name": "Efek", "components": [{"class": "Slider", "onValueChanged": [
                    {"object": "Panel", "component": "SorviDevUISettingSuara", "method": "SetVolume",
                     "argument": 1}]}]}]}])");
    }
    render::Slider& SliderAt(const std::string& path) { return *Object(path).GetComponent<render::Slider>(); }
    float Volume(const std::string& path) {
        return Object(path).GetComponent<render::AudioSource>()->GetVolume();
    }
};

TEST_F(VolumeSliders, ShowingThePanelShowsEachSourcesVolume) {
    Object("Panel").SetActive(true);
    // The two start values differ, so a swapped pair of references would show up here.
    EXPECT_FLOAT_EQ(SliderAt("Panel/BGM").GetValue(), 0.8f);
    EXPECT_FLOAT_EQ(SliderAt("Panel/Efek").GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(Volume("Musik"), 0.8f) << "showing changes no volume";
    EXPECT_FLOAT_EQ(Volume("Efek"), 0.6f);
}

TEST_F(VolumeSliders, EachSliderSetsOnlyItsOwnSource) {
    Object("Panel").SetActive(true);
    // SetValue notifies, so 0.2 reaches the effects source through the binding's argument 1. The
    // music check that follows catches a write to both sources.
    SliderAt("Panel/Efek").SetValue(0.2f);
    EXPECT_FLOAT_EQ(Volume("Efek"), 0.2f);
    EXPECT_FLOAT_EQ(Volume("Musik"), 0.8f);
    SliderAt("Panel/BGM").SetValue(0.4f);
    EXPECT_FLOAT_EQ(Volume("Musik"), 0.4f);
    EXPECT_FLOAT_EQ(Volume("Efek"), 0.2f);
}

TEST_F(VolumeSliders, AnyIdButZeroMeansTheEffects) {
    Object("Panel").SetActive(true);
    // Without the notification the source keeps 0.6, so only the direct SetVolume(7) below can
    // bring the 0.1 to it.
    SliderAt("Panel/Efek").SetValueWithoutNotify(0.1f);
    Object("Panel").GetComponent<SorviDevUISettingSuara>()->SetVolume(7);
    EXPECT_FLOAT_EQ(Volume("Efek"), 0.1f);
    EXPECT_FLOAT_EQ(Volume("Musik"), 0.8f);
}

TEST_F(VolumeSliders, AMissingReferenceLeavesTheOtherPairWorking) {
    auto& panel = *Object("Panel").GetComponent<SorviDevUISettingSuara>();
    // Cleared while the panel is still inactive, so the first activation already meets the gap.
    panel.Source_BGM = {};
    Object("Panel").SetActive(true);
    errors.Expect({"Panel (SorviDevUISettingSuara): showing the volumes ignored: Source_BGM is not set"});
    EXPECT_FLOAT_EQ(SliderAt("Panel/Efek").GetValue(), 0.6f);
    // The call reports its own line, separate from the one that activation gave.
    panel.SetVolume(0);
    errors.Expect({"Panel (SorviDevUISettingSuara): SetVolume(0) ignored: Source_BGM is not set"});
}

}  // namespace
}  // namespace sorvi::game
