#pragma once

#include <optional>
#include <string>

namespace sorvi::reflect {

// The whole file as bytes, or nothing when it is not a regular file or cannot be read (callers word
// their own message).
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace sorvi::reflect
