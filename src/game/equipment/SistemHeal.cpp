#include "game/equipment/SistemHeal.h"

#include <string>

#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SistemHeal::Awake() {
    instance = runtime::Ref<SistemHeal>(this);
}

bool SistemHeal::CheckEffect(int32_t id, const std::string& who) const {
    std::string problem;
    if (id < 0 || static_cast<size_t>(id) >= Partikel.size()) {
        problem = "effect " + std::to_string(id) + " is outside the " + std::to_string(Partikel.size()) +
                  " heal effects of " + Describe();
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
