#pragma once
#include <string>

namespace sorvi::inventory {

// A currency of the item database ("Sorvi Coin"). Amounts of it live in currency owners.
struct Currency {
    std::string name;
};

}  // namespace sorvi::inventory
