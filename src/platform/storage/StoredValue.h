#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace sorvi::storage {

// One stored setting: a 32-bit float, a 32-bit integer or a string.
using StoredValue = std::variant<float, int32_t, std::string>;

}  // namespace sorvi::storage
