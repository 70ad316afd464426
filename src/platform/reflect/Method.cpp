/*
 * Turns the single argument of a bound method from data or scenario text into a typed Arg, calls
 * the method with it, and words arguments and signatures for messages. ArgFromNode and ArgFromText
 * both work from the ArgType the method takes: they return an Arg holding that alternative, or
 * fill `problem` and return nothing. MethodInfo::Invoke then passes the Arg on as a span of no or
 * one element. ArgText and ArgValue go the other way, visiting whichever alternative is held.
 */
#include "platform/reflect/Method.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/runtime/FloatRange.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::reflect {

const char* ArgTypeName(ArgType type) {
    switch (type) {
        case ArgType::None:
            return "no argument";
        case ArgType::Bool:
            return "a bool";
        case ArgType::Int:
            return "an integer";
        case ArgType::Float:
            return "a float";
        case ArgType::String:
            return "a string";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new ArgType is not handled above.
    return "?";
}

std::string ArgText(const Arg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return runtime::FloatText(f); }
        // Characters inside the string are not escaped. ArgFromText takes off just the outer pair
        // of quotes, so the text reads back unchanged.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Visitor{}, arg);
}

Value ArgValue(const Arg& arg) {
    struct Visitor {
        Value operator()(std::monostate) const { return Value{}; }
        Value operator()(bool b) const { return Value::Bool(b); }
        Value operator()(int32_t i) const { return Value::Int(i); }
        Value operator()(float f) const { return Value::Float(f); }
        Value operator()(const std::string& s) const { return Value::String(s); }
    };
    return std::visit(Visitor{}, arg);
}

std::optional<Arg> ArgFromNode(const Node& node, ArgType type, std::string& problem) {
    const std::string wanted = std::string("the method takes ") + ArgTypeName(type);
    switch (type) {
        case ArgType::None:
            problem = "the method takes no argument; remove \"argument\"";
            return std::nullopt;
        case ArgType::Bool:
            if (node.IsBool()) {
                return Arg(node.AsBool());
            }
            break;
        case ArgType::Int:
            // A number written 3.0 is not an integer here and ends in the type message below, even
            // though its value is whole.
            if (node.IsInteger()) {
                auto v = node.AsInt64();
                // AsInt64 is empty above the signed 64-bit range, so one test covers both limits:
                // 2147483647 passes, 2147483648 gets the range message rather than the type
                // message.
                if (v && *v >= std::numeric_limits<int32_t>::min() &&
                    *v <= std::numeric_limits<int32_t>::max()) {
                    return Arg(static_cast<int32_t>(*v));
                }
                problem = "the argument does not fit in a 32-bit integer";
                return std::nullopt;
            }
            break;
        case ArgType::Float:
            // Integers are accepted too: 3 in data becomes 3.0f for a float method.
            if (node.IsNumber()) {
                const std::optional<float> f = runtime::NarrowToFloat(node.AsDouble());
                if (!f) {
                    problem = "the argument does not fit in a float";
                    return std::nullopt;
                }
                return Arg(*f);
            }
            break;
        case ArgType::String:
            if (node.IsString()) {
                return Arg(node.AsString());
            }
            break;
    }
    problem = wanted + ", found " + node.TypeName();
    return std::nullopt;
}

std::optional<Arg> ArgFromText(const std::string& text, ArgType type, std::string& problem) {
    switch (type) {
        case ArgType::None:
            if (text.empty()) {
                return Arg{};
            }
            problem = "the method takes no argument";
            return std::nullopt;
        case ArgType::Bool:
            if (text == "true" || text == "false") {
                return Arg(text == "true");
            }
            break;
        case ArgType::Int: {
            int32_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars stops at the first character it cannot use and still reports success, so
            // `end` must reach the end of the text: "12" passes, "12ab" and "1.5" do not. A number
            // too large for int32_t sets `ec`.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
                return Arg(v);
            }
            break;
        }
        case ArgType::Float: {
            float v = 0.0f;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars also reads "inf" and "nan" as floats; isfinite turns them away.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(v)) {
                return Arg(v);
            }
            break;
        }
        case ArgType::String:
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one. Text without a full pair is taken as it stands, so a string argument is never
            // refused.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
                return Arg(text.substr(1, text.size() - 2));
            }
            return Arg(text);
    }
    problem = std::string("the method takes ") + ArgTypeName(type) + ", found '" + text + "'";
    return std::nullopt;
}

}  // namespace sorvi::reflect

namespace sorvi::reflect {

namespace {
const char* ShortName(ArgType type) {
    switch (type) {
        case ArgType::None:
            return "nothing";
        case ArgType::Bool:
            return "bool";
        case ArgType::Int:
            return "int";
        case ArgType::Float:
            return "float";
        case ArgType::String:
            return "string";
    }
    return "?";
}
}  // namespace

void MethodInfo::Invoke(runtime::Component& component, const Arg& argument) const {
    // Monostate must become an empty span, not a span holding one monostate, because `call`
    // expects as many arguments as `params` lists. The span made below points at the caller's
    // `argument` and is valid only during the call.
    if (std::holds_alternative<std::monostate>(argument)) {
        call(component, {});
    } else {
        call(component, std::span<const Arg>(&argument, 1));
    }
}

std::string MethodInfo::Signature() const {
    std::string out = "(";
    for (size_t i = 0; i < params.size(); ++i) {
        // The separator goes before each parameter but the first, so no parameters gives "()" and
        // two give "(int, float)".
        out += (i == 0 ? "" : ", ") + std::string(ShortName(params[i]));
    }
    out += ")";
    if (result != ArgType::None) {
        out += std::string(" -> ") + ShortName(result);
    }
    return out;
}

}  // namespace sorvi::reflect
