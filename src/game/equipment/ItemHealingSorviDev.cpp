/*
 * Spends a healing item on health, stamina and a particle effect. Everything that can be refused
 * is checked first, and the item is removed only after that, so a refused use costs the player
 * nothing.
 */
#include "game/equipment/ItemHealingSorviDev.h"

#include <string>

#include "game/core/Instance.h"
#include "game/equipment/SistemHeal.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/ItemAttributes.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemCollection.h"

namespace sorvi::game {

void ItemHealingSorviDev::Invoke(const inventory::ItemInfo& info, inventory::ItemUser&) {
    const std::string who = "ItemHealingSorviDev";
    runtime::Log& log = mEngine.GetLog();
    // Comes first because the lines below dereference `info.item`, even to name it in an error.
    if (info.IsEmpty()) {
        log.Error(who + " ignored: no item");
        return;
    }
    if (!info.inventory) {
        log.Error(who + " ignored: item \"" + info.item->GetName() + "\" is held by no inventory");
        return;
    }
    int32_t heal = 0;
    int32_t stamina = 0;
    int32_t effect = 0;
    if (!ReadIntAttributes(*info.item,
                           {{"HealAmount", &heal}, {"StaminaAmount", &stamina}, {"IDPartikel", &effect}}, log,
                           who)) {
        return;
    }
    CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(mEngine, who);
    SistemHeal* effects = hub != nullptr ? Published<SistemHeal>(mEngine, who) : nullptr;
    // A null `effects` also covers a missing hub. The effect number is tested here, before the
    // removal, because playing the effect is the last step.
    if (effects == nullptr || !effects->CheckEffect(effect, who)) {
        return;
    }
    // From here on only the local numbers are used, so nothing reads the item after its removal.
    info.inventory->MainCollection().RemoveItem(*info.item, 1);
    hub->PlayerTambahDarah(heal);
    hub->PlayerTambahStamina(stamina);
    effects->FungsiPartikel(effect);
}

}  // namespace sorvi::game
