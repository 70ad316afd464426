/*
 * Puts the breakable prop's public fields and its two hit methods into the reflection tables,
 * under the same names as the C++ members.
 */
#include "game/loot/Registrations.h"
#include "game/loot/SorviDevObjectSystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterBreakables(reflect::Registry& registry) {
    // rb and Player are listed although Start assigns both, so a value bound to either of them
    // beforehand does not last past Start.
    registry.Class<SorviDevObjectSystem>()
        .Field("HP", &SorviDevObjectSystem::HP)
        .Field("KnockEffect", &SorviDevObjectSystem::KnockEffect)
        .Field("TagSenjata", &SorviDevObjectSystem::TagSenjata)
        .Field("SpawnObject", &SorviDevObjectSystem::SpawnObject)
        .Field("OnDamage", &SorviDevObjectSystem::OnDamage)
        .Field("OnDead", &SorviDevObjectSystem::OnDead)
        .Field("rb", &SorviDevObjectSystem::rb)
        .Field("Player", &SorviDevObjectSystem::Player)
        .Method("KenaDamage", &SorviDevObjectSystem::KenaDamage)
        .Method("TerkenaDMG", &SorviDevObjectSystem::TerkenaDMG);
}

}  // namespace sorvi::game
