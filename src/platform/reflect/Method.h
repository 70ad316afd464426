#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "platform/reflect/Node.h"
#include "platform/runtime/Fwd.h"

namespace sorvi::reflect {

// What a public method a designer may call takes: nothing, or one bool, integer, float or string.
enum class ArgType { None, Bool, Int, Float, String };
using Arg = std::variant<std::monostate, bool, int32_t, float, std::string>;

// "no argument", "a bool", "an integer", "a float", "a string".
const char* ArgTypeName(ArgType type);
// The argument as text: "true", "3", "1.5", "\"Panah\"", or "" for none.
std::string ArgText(const Arg& arg);

// The argument written in data, checked against the type the method takes.
std::optional<Arg> ArgFromNode(const Node& node, ArgType type, std::string& problem);
// The argument written in a scenario line: "true", "3", "1.5", a string with or without quotes.
std::optional<Arg> ArgFromText(const std::string& text, ArgType type, std::string& problem);

struct MethodInfo {
    std::string name;
    ArgType arg = ArgType::None;
    // Calls the method on a component of the class; `argument` holds the type given by `arg`.
    std::function<void(runtime::Component&, const Arg& argument)> invoke;
};

}  // namespace sorvi::reflect
