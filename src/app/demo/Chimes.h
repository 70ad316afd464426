#pragma once
#include <string>
#include <vector>

namespace sorvi::app::demo {

// An asset of kind "chimes": the texts a bell rings, in order.
struct Chimes {
    std::vector<std::string> texts;
};

}  // namespace sorvi::app::demo
