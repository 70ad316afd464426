#pragma once
#include <cstdint>
#include <string>

namespace sorvi::game {

// The bonuses of the item equipped in one equipment category (a plain record). The equipment binder
// writes all six bonuses at once, and all six back to zero when the item is unequipped.
struct ItemEquipableAdd {
    std::string NamaEquip;        // designer label of the category; not read by the game
    int32_t Add_On_HP = 0;        // maximum-health bonus
    int32_t Add_On_MP = 0;        // maximum-stamina bonus
    int32_t Add_On_ATK = 0;       // attack bonus
    int32_t Add_On_MATK = 0;      // maximum-attack bonus
    int32_t Add_On_CritRate = 0;  // critical-rate bonus, percent
    int32_t Add_On_CritDMG = 0;   // critical-damage bonus, percent
};

}  // namespace sorvi::game
