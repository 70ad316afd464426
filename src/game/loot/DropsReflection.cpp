/*
 * Declares the pickup side of the loot classes: the dropper, the item giver, the inventory check
 * and the delayed arming. Each chain binds a name to a member pointer, so renaming a C++ member
 * leaves the reflected name as it was unless the string is changed too.
 */
#include "game/loot/CheckItemExist.h"
#include "game/loot/Drop_Aktif.h"
#include "game/loot/Loot_Drop.h"
#include "game/loot/Registrations.h"
#include "game/loot/SorviDevAmbilItemCustom.h"
#include "platform/inventory/Inventory.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterDrops(reflect::Registry& registry) {
    // SpawnDrop is not declared, so by reflected name a throw is reached through SpawnRandom,
    // which picks the template first.
    registry.Class<Loot_Drop>()
        .Field("_prefabsList", &Loot_Drop::_prefabsList)
        .Field("_GachaRate", &Loot_Drop::_GachaRate)
        .Field("data", &Loot_Drop::data)
        .Field("gg", &Loot_Drop::gg)
        .Method("SpawnRandom", &Loot_Drop::SpawnRandom);
    registry.Class<SorviDevAmbilItemCustom>()
        .Field("NamaItem", &SorviDevAmbilItemCustom::NamaItem)
        .Method("AmbilItem", &SorviDevAmbilItemCustom::AmbilItem);
    // No method is declared here, because Start runs the check by itself.
    registry.Class<CheckItemExist>()
        .Field("Inven", &CheckItemExist::Inven)
        .Field("NamaItem", &CheckItemExist::NamaItem)
        .Field("OnItemExist", &CheckItemExist::OnItemExist)
        .Field("OnItemNotExist", &CheckItemExist::OnItemNotExist);
    // The arming of thrown pickups sits on the loot pickup templates.
    registry.Class<Drop_Aktif>().Field("waktu", &Drop_Aktif::waktu).Field("Col", &Drop_Aktif::Col);
}

}  // namespace sorvi::game
