#pragma once
#include <cstdint>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Vector2.h"
#include "platform/weighted/WeightedList.h"

namespace sorvi::game {

// The loot an enemy throws out of its body when it dies: a count picked by weight, then that many
// pickups, each picked by weight and thrown from the dropper's position towards +x and +z. The
// top-row key 3 makes every dropper roll once (a debug key).
class Loot_Drop : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Loot_Drop";

    // --- Fields, in declared order ----------------------------------------------------------------
    weighted::WeightedEntries<runtime::Ref<runtime::GameObject>> _prefabsList;  // designer: pickup templates
    weighted::WeightedEntries<int32_t> _GachaRate;  // designer: how many pickups one roll throws
    int32_t data = 0;                               // the count of the last roll
    runtime::Ref<runtime::GameObject> gg;           // the template picked last

    // One roll at the dropper's position: `data` from _GachaRate, then `data` throws (none for 0 or
    // less), each of a template picked from _prefabsList.
    void SpawnRandom();
    // Throws one copy of `gg` from the dropper's own position (`pos` does not change where it lands):
    // a tilt inside the unit sphere (degrees), one impulse (x, y, z) with x, z in [0, 2] and y in
    // [3, 8], then "spawn item". No template, or a template without a rigid body, is a designer error:
    // one error line; a copy without a body is still placed.
    void SpawnDrop(runtime::Ref<runtime::GameObject> gg, runtime::Vector2 pos);

    void Update() override;
};

}  // namespace sorvi::game
