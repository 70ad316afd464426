#pragma once
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::render {

// A particle effect. Headless builds draw nothing; what the game can observe is how often it played.
class ParticleSystem final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ParticleSystem";

    ParticleSystem() = default;

    // Starts the effect again from its beginning. An effect on an inactive object does not play.
    void Play();
    // Plays that started, since creation.
    int PlayCount() const { return mPlayCount; }

private:
    int mPlayCount = 0;
};

}  // namespace sorvi::render
