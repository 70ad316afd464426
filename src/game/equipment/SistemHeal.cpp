/*
 * Plays a particle effect chosen by number. FungsiPartikel relies on CheckEffect, which other code
 * can also call to learn beforehand whether a number would play.
 */
#include "game/equipment/SistemHeal.h"

#include <string>

#include "game/core/Instance.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SistemHeal::Awake() {
    Publish(*this, Publication::Replace);
}

bool SistemHeal::CheckEffect(int32_t id, const std::string& who) const {
    std::string problem;
    // The range test comes first because the next branch indexes the list: with three entries, 3
    // and -1 stop here, while 2 goes on to the null test.
    if (id < 0 || static_cast<size_t>(id) >= Partikel.size()) {
        problem = runtime::IndexProblem("Partikel", id, Partikel.size());
    } else if (!Partikel[static_cast<size_t>(id)]) {
        problem = "Partikel " + std::to_string(id) + " of " + Describe() + " is not set";
    } else {
        return true;
    }
    GetEngine().GetLog().Error(who + " ignored: " + problem);
    return false;
}

void SistemHeal::FungsiPartikel(int32_t id) {
    if (CheckEffect(id, Describe() + ": FungsiPartikel(" + std::to_string(id) + ")")) {
        Partikel[static_cast<size_t>(id)]->Play();
    }
}

}  // namespace sorvi::game
