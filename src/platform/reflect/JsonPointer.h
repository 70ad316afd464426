#pragma once

#include <string>
#include <string_view>

namespace sorvi::reflect {

// One step of a JSON pointer: "~" is written "~0" and "/" is written "~1" ("a/b" is "a~1b").
std::string PointerSegment(std::string_view key);

}  // namespace sorvi::reflect
