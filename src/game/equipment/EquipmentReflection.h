#pragma once

#include <string>

namespace sorvi::reflect {
class Registry;
}
namespace sorvi::render {
class StateBehaviourCatalog;
}

namespace sorvi::game {

// Declares the equipment classes (weapon slots, binders, skills, shooting, aiming, heal effects, tools)
// in the reflection tables, and registers with the registry's engine the animation-state behaviours
// "BoolOperator1" and "ResetTimer", the item actions "ItemHealingSorviDev", "CheckSenjata" and
// "ChekAlat" and the drop actions "ItemViewSorviDev" and "ItemViewSorviDevSamaLokasi". Once per engine.
void RegisterEquipment(reflect::Registry& registry);

}  // namespace sorvi::game
