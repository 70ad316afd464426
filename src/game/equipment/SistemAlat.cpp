/*
 * Shows one tool object from a list and hides the others. Callers write IDAlat and then call
 * SetAlat; CheckTool lets them test a number before they store it.
 */
#include "game/equipment/SistemAlat.h"

#include <string>

#include "game/core/Instance.h"
#include "game/equipment/SistemWeapon.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SistemAlat::Awake() {
    Publish(*this, Publication::Replace);
}

bool SistemAlat::CheckTool(int64_t id, const std::string& who) const {
    if (!runtime::CheckIndex(GetEngine().GetLog(), who, "Alat", id, Alat.size())) {
        return false;
    }
    // Every entry is tested, not only the requested one, because SetAlat calls SetActive on all of
    // them.
    for (size_t i = 0; i < Alat.size(); ++i) {
        if (!Alat[i]) {
            GetEngine().GetLog().Error(who + " ignored: Alat " + std::to_string(i) + " of " + Describe() +
                                       " is not set");
            return false;
        }
    }
    return true;
}

void SistemAlat::SetAlat() {
    const std::string who = Describe() + ": SetAlat";
    if (!CheckTool(IDAlat, who)) {
        return;
    }
    SistemWeapon* weapon = Published<SistemWeapon>(GetEngine(), who);
    if (weapon == nullptr) {
        return;
    }
    // Comes after all the checks, so a refused tool number leaves the weapon slot alone too.
    weapon->SetMeleeOnly();
    for (const auto& tool : Alat) {
        tool->SetActive(false);
    }
    Alat[static_cast<size_t>(IDAlat)]->SetActive(true);
    GetEngine().GetLog().Write("Alat Terganti");
}

}  // namespace sorvi::game
