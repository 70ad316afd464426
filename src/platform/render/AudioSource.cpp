/*
 * Turns play requests into entries in the AudioService record. Both ways of playing meet in
 * StartPlaying, which logs an error and records nothing when the clip is null or the source cannot
 * play.
 */
#include "platform/render/AudioSource.h"

#include <algorithm>

#include "platform/render/AudioService.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {

float AudioSource::GetVolume() const {
    // Clamps on reading too, so a field value not set through SetVolume still stays in range.
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    // Each factor is clamped before multiplying: volume 0.5 with scale 3 records 0.5, not 1.
    StartPlaying(oneShot, GetVolume() * std::clamp(volumeScale, 0.0f, 1.0f), true, "PlayOneShot");
}

void AudioSource::Play() {
    StartPlaying(clip, GetVolume(), false, "Play");
}

void AudioSource::StartPlaying(const std::shared_ptr<const AudioClip>& what, float volume, bool oneShot,
                               const char* operation) {
    runtime::Engine& engine = GetEngine();
    // Must precede the enabled check, whose error line reads the clip's name.
    if (what == nullptr) {
        engine.GetLog().Error(Describe() + ": " + operation + ": no audio clip given; nothing plays");
        return;
    }
    if (!IsActiveAndEnabled()) {
        engine.GetLog().Error(Describe() + ": " + operation + "(\"" + what->name +
                              "\"): the source is disabled or its object inactive; nothing plays");
        return;
    }
    engine.GetService<AudioService>().Record(
        {what->name, engine.GetTime().NowPrecise(), volume, GetGameObject().Path(), oneShot});
}

}  // namespace sorvi::render
