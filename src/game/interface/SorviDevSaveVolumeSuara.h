#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::render {
class AudioSource;
}

namespace sorvi::game {

// Keeps the volumes of a list of audio sources in the stored settings, under "musik" and the source's
// index ("musik0", "musik1", ...), so that they survive a restart: applies them each time it is
// enabled, stores them when destroyed (a scene change) and when the application quits.
class SorviDevSaveVolumeSuara : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevSaveVolumeSuara";

    std::vector<runtime::Ref<render::AudioSource>> Source;  // designer: their order fixes the keys

    // The stored-settings key of entry `index`.
    static std::string Key(size_t index);

    // Stores every source's volume under its key.
    void SaveDataMusik();

    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
};

}  // namespace sorvi::game
