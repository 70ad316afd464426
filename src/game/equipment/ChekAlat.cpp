/*
 * Handles the equipping of a tool item: reads its number, logs a word and, for number 0, calls the
 * published tool manager.
 */
#include "game/equipment/ChekAlat.h"

#include <string>

#include "game/core/Instance.h"
#include "game/equipment/SistemAlat.h"
#include "game/player/ItemAttributes.h"
#include "platform/inventory/ItemInfo.h"

namespace sorvi::game {

void ChekAlat::Invoke(const inventory::ItemInfo& info, inventory::ItemUser&) {
    const std::string who = "ChekAlat";
    if (info.IsEmpty()) {
        mEngine.GetLog().Error(who + " ignored: no item");
        return;
    }
    // This 0 cannot pass for a real tool number: a failed read returns before the test below.
    int32_t toolNumber = 0;
    if (!ReadIntAttributes(*info.item, {{"IDAlat", &toolNumber}}, mEngine.GetLog(), who)) {
        return;
    }
    mEngine.GetLog().Write(kLogWord);
    if (toolNumber == 0) {
        if (SistemAlat* tools = Published<SistemAlat>(mEngine, who)) {
            tools->SetAlat();
        }
    }
}

}  // namespace sorvi::game
