#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/AudioClip.h"
#include "platform/runtime/Component.h"

namespace sorvi::game {

// The hit and death sounds of a monster or a breakable prop, through the shared sound-effect player.
// In the dungeon scene the death also counts a crate ("Barrel") or a monster ("Enemy") toward the
// run's objectives, so it must be bound to an event that happens once per object.
class RandomSuara : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "RandomSuara";

    std::vector<std::shared_ptr<const render::AudioClip>> Suara_Hit;  // designer: one is drawn per hit
    std::shared_ptr<const render::AudioClip> Suara_Mati;              // designer: the death clip

    // Plays a hit clip drawn uniformly. No clips is one error line and plays nothing.
    void SuaraHit();
    // In the dungeon scene: counts the object by its tag and logs the tag. Everywhere: the death clip.
    void SuaraMati();
};

}  // namespace sorvi::game
