#pragma once
#include <optional>
#include <string>

#include "platform/reflect/Value.h"

namespace sorvi::app {

// A value written in a scenario line as JSON text: numbers, true/false, "quoted text", [1, 2, 3] (or
// (1, 2, 3) for vectors), null. A single bare word that is not JSON is taken as a string. Returns the
// JSON text to read it from, or nullopt with `problem` set.
std::optional<std::string> ValueJson(const std::string& text, std::string& problem);

// The value of that JSON text (ValueJson's result).
reflect::Value ValueFromJson(const std::string& json);

}  // namespace sorvi::app
