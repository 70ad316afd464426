#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/weighted/WeightedList.h"

namespace sorvi::game {

// A treasure chest: taking it puts a count of items picked by weight straight into the player's
// inventory, one at a time, plays the pick-up sound, counts the chest in the dungeon scene and removes
// it, so it gives once.
class SorviDevItemRandomDrop : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevItemRandomDrop";

    weighted::WeightedEntries<std::string> NamaItemNya;  // designer: item names that can be given
    weighted::WeightedEntries<int32_t> _GachaRate;       // designer: how many items one take gives
    std::shared_ptr<const render::AudioClip> ClipAmbil;  // designer: the pick-up sound
    int32_t data = 0;                                    // the count of the last take
    std::string namaitem;                                // the name picked last

    // Takes the chest (bound to the player's interaction with it). A name list with nothing to pick
    // is one error line and gives nothing; the chest is still counted and removed. Without a published
    // hub the take is ignored (one error line) and the chest stays.
    void AmbilItem();
};

}  // namespace sorvi::game
