/*
 * Makes the fields of the melee and damage components, and one method, reachable by name through
 * the reflection registry. Each chain ties a text name to a member pointer, and the calls share no
 * state beyond the registry passed in.
 */
#include "platform/controller/ContactDamage.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/DamageReceiver.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/Projectile.h"
#include "platform/reflect/Registry.h"

namespace sorvi::controller {

// The DamageRecord kind is declared by RegisterPlayerClasses, which runs first.
void RegisterMeleeClasses(reflect::Registry& registry) {
    registry.Class<HitBox>().Field("damagePercentage", &HitBox::damagePercentage);
    // The damage field is a DamageRecord, which is why that kind has to be declared beforehand.
    registry.Class<MeleeWeapon>()
        .Field("damage", &MeleeWeapon::damage)
        .Field("hitBoxes", &MeleeWeapon::hitBoxes);
    // The name Attack leads to AttackButton, the wrapper without a result, so a caller by name
    // does not learn whether a swing began. Running state such as mAttacking and mSwing is not
    // registered, only the settings.
    registry.Class<MeleeManager>()
        .Field("rightWeapon", &MeleeManager::rightWeapon)
        .Field("leftWeapon", &MeleeManager::leftWeapon)
        .Field("unarmed", &MeleeManager::unarmed)
        .Field("attackState", &MeleeManager::attackState)
        .Field("hitWindowStart", &MeleeManager::hitWindowStart)
        .Field("hitWindowEnd", &MeleeManager::hitWindowEnd)
        .Field("attackDuration", &MeleeManager::attackDuration)
        .Field("attackStaminaCost", &MeleeManager::attackStaminaCost)
        .Field("targetTags", &MeleeManager::targetTags)
        .Method("Attack", &MeleeManager::AttackButton);
    registry.Class<DamageReceiver>().Field("owner", &DamageReceiver::owner);
    registry.Class<ContactDamage>()
        .Field("damage", &ContactDamage::damage)
        .Field("damageInterval", &ContactDamage::damageInterval)
        .Field("targetTags", &ContactDamage::targetTags);
    registry.Class<Projectile>()
        .Field("damage", &Projectile::damage)
        .Field("targetTags", &Projectile::targetTags)
        .Field("destroyOnHit", &Projectile::destroyOnHit)
        .Field("lifeTime", &Projectile::lifeTime);
}

}  // namespace sorvi::controller
