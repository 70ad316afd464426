#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/Record.h"
#include "platform/save/RecordLayout.h"

namespace sorvi::save {

// A record as saved text: a JSON object with one member per field, in field order, each
// {"type": <FieldTypeName>, "value": ...}. Floats are written in the shortest form that reads back
// as the same 32-bit float ("NaN", "Infinity" and "-Infinity" as strings); a vector3 is an array of
// three such numbers; a string without a value is null; a list is an array of records.
std::string SerializeRecord(const Record& record);

struct RebuildResult {
    std::optional<Record> record;  // set when the text rebuilt
    std::string error;             // otherwise why not: "<JSON pointer>: <problem>"
};

// Rebuilds a record from saved text. It must be exactly `layout`: every field present with the
// layout's type and a value of that type (integers in range, a float32 that fits), and no other
// field; list entries likewise against the element layout. Anything else gives no record and says
// what and where. The rebuilt record has the layout's field order. Never throws.
RebuildResult RebuildRecord(std::string_view text, const RecordLayout& layout);

}  // namespace sorvi::save
