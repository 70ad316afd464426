#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sorvi::inventory {

// The name of a picture, as the render side knows it ("icons/potion"). A distinct type so that a
// sprite attribute never reads as a plain string.
struct SpriteName {
    std::string name;
    friend bool operator==(const SpriteName&, const SpriteName&) = default;
};

enum class AttributeType { Int, Bool, Float, String, Sprite };

// One typed attribute value. The alternatives are in the order of AttributeType.
using AttributeValue = std::variant<int32_t, bool, float, std::string, SpriteName>;

// Attributes by name; `std::less<>` lets lookups take a string_view.
using AttributeMap = std::map<std::string, AttributeValue, std::less<>>;

// The value as a T; none when there is no value or it holds another type.
template <class T>
std::optional<T> ValueAs(const AttributeValue* value) {
    if (value == nullptr || !std::holds_alternative<T>(*value)) {
        return std::nullopt;
    }
    return std::get<T>(*value);
}

AttributeType TypeOf(const AttributeValue& value);
// "int", "bool", "float", "string", "sprite": the words the item database file uses.
std::string_view TypeName(AttributeType type);
// "an integer", "a bool", ...: for error messages.
std::string_view TypePhrase(AttributeType type);

}  // namespace sorvi::inventory
