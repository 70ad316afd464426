#pragma once

// For the .cpp files of packages that read JSON themselves; never include it from a public header.
#include <nlohmann/json.hpp>
#include <string>

namespace sorvi::reflect::detail {

// What a JSON value is, for messages: "null", "a bool", "an integer", "a float", "a string",
// "an array", "an object".
inline std::string JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a float";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

}  // namespace sorvi::reflect::detail
