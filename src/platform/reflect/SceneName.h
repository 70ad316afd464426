#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sorvi::reflect {

// The value of the top-level "scene" key of a scene file's text, read without parsing the rest: the
// scan stops at that key. Nullopt when the text is not plainly an object with a non-empty scene name
// (broken text, no such key, a name or key with escapes): the caller then parses the file to say why.
// Only a name is read: the file's problems, if any, are found when it is parsed.
std::optional<std::string> PeekSceneName(std::string_view text);

}  // namespace sorvi::reflect
