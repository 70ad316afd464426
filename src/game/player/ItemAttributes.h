#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/inventory/Item.h"
#include "platform/runtime/Log.h"

namespace sorvi::game {

// One integer attribute to read and where it goes.
struct IntAttribute {
    const char* name;
    int32_t* out;
};

// Item attributes as the game reads them: the binders, the item actions and the fishing catches.

// Reads the integer attributes of `item` (its definition's and category's included) in order. An
// attribute that is missing or not an integer stops the read with one error line "<who> ignored: item
// \"<name>\" has no integer attribute \"<attribute>\""; what was read before it is left in place.
bool ReadIntAttributes(const inventory::Item& item, std::initializer_list<IntAttribute> attributes,
                       runtime::Log& log, const std::string& who);

// The same for one bool attribute.
bool ReadBoolAttribute(const inventory::Item& item, const char* name, bool& out, runtime::Log& log,
                       const std::string& who);

// The same for one sprite attribute; `out` gets the sprite's name.
bool ReadSpriteAttribute(const inventory::Item& item, const char* name, std::string& out, runtime::Log& log,
                         const std::string& who);

}  // namespace sorvi::game
