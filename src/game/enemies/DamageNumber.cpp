/*
 * Turns a damage record into text and hands it to the published spawner, together with the
 * position the enemy has at the time of the call.
 */
#include "game/enemies/DamageNumber.h"

#include "game/core/Instance.h"
#include "game/enemies/SistemSpawnObject.h"
#include "platform/controller/DamageRecord.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

std::string DamageNumberText(const controller::DamageRecord& damage) {
    const std::string value = std::to_string(damage.damageValue);
    // The value is the same either way; a critical only gains the prefix, trailing space included.
    return damage.CritActive ? "CRITICAL " + value : value;
}

void ShowDamageNumber(const runtime::Component& enemy, const controller::DamageRecord& damage) {
    runtime::Engine& engine = enemy.GetEngine();
    if (auto* spawner = Published<SistemSpawnObject>(engine, enemy.Describe() + ": the damage number")) {
        spawner->SpawnTextDMG(DamageNumberText(damage), enemy.GetTransform().GetPosition());
    }
}

}  // namespace sorvi::game
