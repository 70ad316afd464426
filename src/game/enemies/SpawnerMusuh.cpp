/*
 * Picks a random subset of a monster group once, at Start. The count is settled first (rolled if
 * asked, then capped at the list size), then all candidates go off, and then distinct entry
 * numbers are drawn and switched on. The cap has to precede the draws, because they repeat until
 * an unused number turns up.
 */
#include "game/enemies/SpawnerMusuh.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"

namespace sorvi::game {

// With 10 candidates lowest is 3: a BatasMusuh of 7 rolls 3 to 6, while 2 is raised to 3 with an
// error line.
void SpawnerMusuh::RollCount(int32_t candidates) {
    const int32_t lowest = candidates / 3;
    if (BatasMusuh < lowest) {
        GetEngine().GetLog().Error(Describe() + ": BatasMusuh " + std::to_string(BatasMusuh) +
                                   " is below N / 3 = " + std::to_string(lowest) + "; " +
                                   std::to_string(lowest) + " monsters are switched on");
        BatasMusuh = lowest;
        return;
    }
    BatasMusuh = GetEngine().GetRandom().Range(lowest, BatasMusuh);
}

void SpawnerMusuh::Start() {
    // A list longer than an int32 cannot come from data; the cap keeps the draws in range regardless.
    const auto candidates =
        static_cast<int32_t>(std::min<size_t>(ObjectMusuh.size(), std::numeric_limits<int32_t>::max() - 1));
    if (DataRandom) {
        RollCount(candidates);
    }
    if (BatasMusuh > candidates) {
        // No distinct entry would be left to draw: every candidate is switched on instead.
        GetEngine().GetLog().Error(Describe() + ": BatasMusuh " + std::to_string(BatasMusuh) +
                                   " is more than the " + std::to_string(candidates) +
                                   " entries of ObjectMusuh; all of them are switched on");
        BatasMusuh = candidates;
    }
    for (const runtime::Ref<runtime::GameObject>& monster : ObjectMusuh) {
        if (runtime::GameObject* o = monster.Get()) {
            o->SetActive(false);
        }
    }
    DataAcak.clear();
    runtime::Random& random = GetEngine().GetRandom();
    // A BatasMusuh of zero or less skips the loop and leaves all the candidates off.
    for (int32_t i = 0; i < BatasMusuh; ++i) {
        do {
            // Entry numbers start at 1 and the upper bound is exclusive: 5 candidates draw 1 to 5,
            // which become indices 0 to 4 below.
            rand = random.Range(1, candidates + 1);
        } while (std::find(DataAcak.begin(), DataAcak.end(), rand) != DataAcak.end());
        // Recorded before the entry is checked, so an unset entry still uses up one of the draws
        // and one monster fewer appears.
        DataAcak.push_back(rand);
        const runtime::Ref<runtime::GameObject>* entry =
            runtime::CheckedAt(GetEngine().GetLog(), Describe(), "ObjectMusuh", ObjectMusuh, rand - 1);
        if (entry == nullptr) {
            continue;
        }
        if (runtime::GameObject* o = entry->Get()) {
            o->SetActive(true);
        } else {
            GetEngine().GetLog().Error(Describe() + ": entry " + std::to_string(rand - 1) +
                                       " of ObjectMusuh is not set; nothing to switch on");
        }
    }
}

}  // namespace sorvi::game
