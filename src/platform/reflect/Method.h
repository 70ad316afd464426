#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/reflect/Node.h"
#include "platform/reflect/Value.h"
#include "platform/runtime/Fwd.h"

namespace sorvi::reflect {

// What one argument of a public method a designer may call is (bool, integer, float or string), and
// what the method gives back (None: nothing).
enum class ArgType { None, Bool, Int, Float, String };
using Arg = std::variant<std::monostate, bool, int32_t, float, std::string>;

// "no argument", "a bool", "an integer", "a float", "a string".
const char* ArgTypeName(ArgType type);
// The argument as text: "true", "3", "1.5", "\"Panah\"", or "" for none.
std::string ArgText(const Arg& arg);

// A method's result as a value to print and compare (none for monostate).
Value ArgValue(const Arg& arg);

// The argument written in data, checked against the type the method takes.
std::optional<Arg> ArgFromNode(const Node& node, ArgType type, std::string& problem);
// The argument written in a scenario line: "true", "3", "1.5", a string with or without quotes.
std::optional<Arg> ArgFromText(const std::string& text, ArgType type, std::string& problem);

struct MethodInfo {
    std::string name;
    std::vector<ArgType> params;     // in order
    ArgType result = ArgType::None;  // None: the method gives nothing back
    // Calls the method on a component of the class; `arguments` hold the types given by `params`. The
    // result holds the type given by `result` (monostate for None).
    std::function<Arg(runtime::Component&, std::span<const Arg> arguments)> call;

    // The one argument an event binding gives: None when the method takes none.
    ArgType SingleArg() const { return params.empty() ? ArgType::None : params.front(); }
    // An event binding calls methods of no or one argument.
    bool Bindable() const { return params.size() <= 1; }
    // Calls a method of no or one argument (`argument` monostate for none), dropping any result.
    void Invoke(runtime::Component& component, const Arg& argument) const;
    // "(int, float) -> bool": for messages.
    std::string Signature() const;
};

}  // namespace sorvi::reflect
