/*
 * Handles the use of a weapon item: reads its number, logs a word and, for number 0, calls the
 * published weapon manager.
 */
#include "game/equipment/CheckSenjata.h"

#include <string>

#include "game/core/Instance.h"
#include "game/equipment/SistemWeapon.h"
#include "game/player/ItemAttributes.h"

namespace sorvi::game {

void CheckSenjata::Invoke(const inventory::ItemInfo& info, inventory::ItemUser&) {
    const std::string who = "CheckSenjata";
    if (info.IsEmpty()) {
        mEngine.GetLog().Error(who + " ignored: no item");
        return;
    }
    int32_t weaponNumber = 0;
    if (!ReadIntAttributes(*info.item, {{"IDSenjata", &weaponNumber}}, mEngine.GetLog(), who)) {
        return;
    }
    mEngine.GetLog().Write(kLogWord);
    // Other numbers end at the log line, so a missing manager is reported only for 0.
    if (weaponNumber == 0) {
        if (SistemWeapon* weapon = Published<SistemWeapon>(mEngine, who)) {
            weapon->SwapWeapon();
        }
    }
}

}  // namespace sorvi::game
