#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace sorvi::reflect {

// The file's bytes, at most `limit` of them from its start (all by default), or nothing when it is not
// a regular file or cannot be read (callers word their own message).
std::optional<std::string> ReadTextFile(const std::string& path,
                                        size_t limit = std::numeric_limits<size_t>::max());

}  // namespace sorvi::reflect
