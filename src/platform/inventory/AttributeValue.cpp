/*
 * Gives the type tag of an attribute value and the fixed texts for each tag.
 */
#include "platform/inventory/AttributeValue.h"

namespace sorvi::inventory {

AttributeType TypeOf(const AttributeValue& value) {
    // The cast works only while the enum and the variant list their types in one order: a float
    // has index 2, which is AttributeType::Float.
    return static_cast<AttributeType>(value.index());
}

std::string_view TypeName(AttributeType type) {
    switch (type) {
        case AttributeType::Int:
            return "int";
        case AttributeType::Bool:
            return "bool";
        case AttributeType::Float:
            return "float";
        case AttributeType::String:
            return "string";
        case AttributeType::Sprite:
            return "sprite";
    }
    // Reached only by a number outside the enumerators, since the switch returns for each of them.
    return "unknown";
}

std::string_view TypePhrase(AttributeType type) {
    switch (type) {
        case AttributeType::Int:
            return "an integer";
        case AttributeType::Bool:
            return "a bool";
        case AttributeType::Float:
            return "a float";
        case AttributeType::String:
            return "a string";
        case AttributeType::Sprite:
            return "a sprite name";
    }
    return "an unknown type";
}

}  // namespace sorvi::inventory
