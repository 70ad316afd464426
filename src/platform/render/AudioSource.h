#pragma once
#include <memory>
#include <string_view>

#include "platform/render/AudioClip.h"
#include "platform/runtime/Component.h"

namespace sorvi::render {

// Plays audio clips. Every play is recorded in the engine's AudioService. One-shots never cut each
// other off: any number of them sound at once.
class AudioSource final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "AudioSource";

    std::shared_ptr<const AudioClip> clip;  // what Play() plays

    // 0 to 1 (designer value; values outside are clamped when read or set).
    float volume = 1.0f;
    float GetVolume() const;
    void SetVolume(float value);

    // Plays `clip` once at the source's volume times `volumeScale` (clamped to 0..1). A null clip, or
    // a source that is not active and enabled, plays nothing and writes one error line.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Plays the source's own `clip`, under the same rules.
    void Play();

private:
    void StartPlaying(const std::shared_ptr<const AudioClip>& what, float volume, bool oneShot,
                      const char* operation);
};

}  // namespace sorvi::render
