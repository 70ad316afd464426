#pragma once
#include <string>

namespace sorvi::controller {
struct DamageRecord;
}
namespace sorvi::runtime {
class Component;
}

namespace sorvi::game {

// The damage number's text: the record's damageValue in decimal, after "CRITICAL " for a critical.
std::string DamageNumberText(const controller::DamageRecord& damage);

// Shows the number of a hit that `enemy` took, at the enemy's own world position, through the
// published SistemSpawnObject. A scene without one shows nothing (one error line naming the enemy);
// the hit itself is the controller's and still counts.
void ShowDamageNumber(const runtime::Component& enemy, const controller::DamageRecord& damage);

}  // namespace sorvi::game
