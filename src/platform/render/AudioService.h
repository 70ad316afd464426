#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::render {

// One sound that started playing.
struct SoundPlay {
    std::string clip;     // the clip's name
    double time = 0.0;    // game seconds when it started
    float volume = 1.0f;  // the source's volume times the one-shot's scale, 0 to 1
    std::string source;   // path of the playing source's object
    bool oneShot = true;  // PlayOneShot (false: AudioSource::Play)
};

// The engine's record of every sound played, in order, so that tests and the scenario runner can
// observe sounds. Headless builds make no noise.
class AudioService final : public runtime::Service {
public:
    explicit AudioService(runtime::Engine&) {}

    void Record(SoundPlay play) { mPlays.push_back(std::move(play)); }
    const std::vector<SoundPlay>& Plays() const { return mPlays; }
    // How many plays of the clip with this name were recorded.
    size_t CountOf(std::string_view clip) const;
    // How many plays came from sources on the object with this path ("Parent/Child").
    size_t CountFrom(std::string_view sourcePath) const;
    void Clear() { mPlays.clear(); }

private:
    std::vector<SoundPlay> mPlays;
};

}  // namespace sorvi::render
