/*
 * Turns a record into tagged JSON text and back, checking the text against a layout on the way in.
 * Writing is a mutual recursion of RecordJson and ValueJson, since a list value holds records
 * again. Reading parses the whole text first, then ReadRecord and ReadValue recurse the same way
 * along the layout, carrying the JSON pointer of the current spot in `where`. The first failed
 * check leaves its message in the Reader and returns false up through the callers, and
 * RebuildRecord hands out a record only when the full walk succeeded.
 */
#include "platform/save/RecordCodec.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/reflect/JsonPointer.h"
#include "platform/runtime/FloatRange.h"

namespace sorvi::save {

namespace {

using Json = nlohmann::ordered_json;

// ---- writing -------------------------------------------------------------------------------------------

Json FloatJson(float value) {
    // These words must match those in ReadNonFinite exactly, case included, or a saved record no
    // longer rebuilds.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The shortest decimal that reads back as this float, carried as the double of that decimal so
    // that the JSON text stays short ("0.1", not "0.10000000149011612"). The reader rounds that double
    // to a float, which for a rare value (7.038531e-26) lands on the neighbour: such a float is
    // written as its own exact double instead.
    char buffer[32];
    // to_chars without a precision gives the shortest text and adds no terminator; strtod needs
    // one, hence the zero written at result.ptr. For 0.1f the buffer holds "0.1", `shortest` is
    // the double 0.1, and narrowing that gives the same float, so 0.1 is written.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    const double shortest = std::strtod(buffer, nullptr);
    const std::optional<float> back = runtime::NarrowToFloat(shortest);
    // Comparing bits rather than values tells -0.0 from 0.0, so the sign of a zero is kept too.
    if (!back || std::bit_cast<uint32_t>(*back) != std::bit_cast<uint32_t>(value)) {
        // Widening a float to a double is exact, so narrowing it again gives the original float.
        return static_cast<double>(value);
    }
    return shortest;
}

// A double as JSON: its shortest round-trip decimal (nlohmann writes that), non-finite values as the
// same words as floats.
Json DoubleJson(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

// Declared ahead because ValueJson and RecordJson call each other for nested lists.
Json RecordJson(const Record& record);

// std::get throws on the wrong alternative, so each case must ask for the one its FieldType stands
// for. A new type needs a case here and in Reader::ReadValue; without them it is written as null
// and refused on reading.
Json ValueJson(const FieldValue& value) {
    switch (TypeOf(value)) {
        case FieldType::Int32:
            return std::get<int32_t>(value);
        case FieldType::UInt32:
            return std::get<uint32_t>(value);
        case FieldType::Float32:
            return FloatJson(std::get<float>(value));
        case FieldType::Float64:
            return DoubleJson(std::get<double>(value));
        case FieldType::Bool:
            return std::get<bool>(value);
        case FieldType::String: {
            const OptionalString& text = std::get<OptionalString>(value);
            // An unset string becomes null and an empty one becomes "", and ReadValue keeps the
            // two apart again.
            return text ? Json(*text) : Json(nullptr);
        }
        case FieldType::Vector3: {
            const runtime::Vector3 v = std::get<runtime::Vector3>(value);
            return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
        }
        case FieldType::List: {
            // Made an array explicitly: a default Json is null, so an empty list would be written
            // as null, which the reader refuses.
            Json list = Json::array();
            for (const Record& entry : std::get<RecordList>(value)) {
                list.push_back(RecordJson(entry));
            }
            return list;
        }
    }
    return nullptr;
}

Json RecordJson(const Record& record) {
    // Made an object explicitly, so that a record without fields is written as {} and not as null.
    Json object = Json::object();
    for (const Record::Field& field : record.Fields()) {
        Json tagged = Json::object();
        tagged["type"] = FieldTypeName(TypeOf(field.value));
        tagged["value"] = ValueJson(field.value);
        // ordered_json keeps members in insertion order, which is what makes the text follow the
        // field order; plain nlohmann::json would sort them by name.
        object[field.name] = std::move(tagged);
    }
    return object;
}

// ---- reading -------------------------------------------------------------------------------------------

std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

// Checks parsed JSON against a layout while converting it. A read method returns false once
// `error` is set and its callers pass that straight up, so the message kept is that of the first
// problem met.
struct Reader {
    std::string error;

    // Returns false so that a check can report and leave in one statement. An empty `where` means
    // the top-level record, shown as "/".
    bool Fail(const std::string& where, const std::string& problem) {
        error = (where.empty() ? std::string("/") : where) + ": " + problem;
        return false;
    }

    // The words "NaN", "Infinity" and "-Infinity" stand for the values JSON numbers cannot hold.
    template <class Real>
    bool ReadNonFinite(const Json& j, const std::string& where, Real& out) {
        // `j` must already be known to be a string, since get_ref throws on another type. Other
        // spellings, such as "nan" or a quoted "1.5", are refused.
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") {
            out = std::numeric_limits<Real>::quiet_NaN();
        } else if (s == "Infinity") {
            out = std::numeric_limits<Real>::infinity();
        } else if (s == "-Infinity") {
            out = -std::numeric_limits<Real>::infinity();
        } else {
            return Fail(where, "expected a number, found the string \"" + s + "\"");
        }
        return true;
    }

    bool ReadFloat(const Json& j, const std::string& where, float& out) {
        if (j.is_string()) {
            return ReadNonFinite(j, where, out);
        }
        if (!j.is_number()) {
            return Fail(where, "expected a number, found " + Describe(j));
        }
        // Integers pass too, because is_number accepts them: a JSON 3 becomes 3.0f. The exact
        // double that FloatJson writes for rare values also comes back through this narrowing.
        const std::optional<float> f = runtime::NarrowToFloat(j.get<double>());
        if (!f) {
            return Fail(where, "the number " + j.dump() + " does not fit a 32-bit float");
        }
        out = *f;
        return true;
    }

    bool ReadDouble(const Json& j, const std::string& where, double& out) {
        if (j.is_string()) {
            return ReadNonFinite(j, where, out);
        }
        if (!j.is_number()) {
            return Fail(where, "expected a number, found " + Describe(j));
        }
        out = j.get<double>();
        if (!std::isfinite(out)) {
            return Fail(where, "the number " + j.dump() + " does not fit a 64-bit float");
        }
        return true;
    }

    template <class Int>
    bool ReadInt(const Json& j, const std::string& where, Int& out) {
        // The parser makes 5.0 a floating-point number, so it is refused here although it is
        // whole. An integer too large for 64 bits is parsed as floating point as well and fails
        // the same way.
        if (!j.is_number_integer()) {
            return Fail(where, "expected an integer, found " + Describe(j));
        }
        // The parser gives non-negative integers as unsigned and negative ones as signed, so each
        // kind is compared in its own 64-bit type before narrowing. For int32, 3000000000 is above
        // 2147483647 and fails here; for uint32, -1 goes to the signed branch and is below the
        // minimum of 0.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
                return Fail(where, "the integer " + j.dump() + " is out of range");
            }
            out = static_cast<Int>(u);
            return true;
        }
        const auto i = j.get<int64_t>();
        if (i < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
            i > static_cast<int64_t>(std::numeric_limits<Int>::max())) {
            return Fail(where, "the integer " + j.dump() + " is out of range");
        }
        out = static_cast<Int>(i);
        return true;
    }

    // Converts by the declared type, not by what the JSON looks like. `out` is assigned only after
    // its conversion succeeded, so a failure leaves it as it was.
    bool ReadValue(const Json& j, const RecordLayout::LayoutField& decl, const std::string& where,
                   FieldValue& out) {
        switch (decl.type) {
            case FieldType::Int32: {
                int32_t v = 0;
                if (!ReadInt(j, where, v)) {
                    return false;
                }
                out = v;
                return true;
            }
            case FieldType::UInt32: {
                uint32_t v = 0;
                if (!ReadInt(j, where, v)) {
                    return false;
                }
                out = v;
                return true;
            }
            case FieldType::Float32: {
                float v = 0.0f;
                if (!ReadFloat(j, where, v)) {
                    return false;
                }
                out = v;
                return true;
            }
            case FieldType::Float64: {
                double v = 0.0;
                if (!ReadDouble(j, where, v)) {
                    return false;
                }
                out = v;
                return true;
            }
            case FieldType::Bool:
                if (!j.is_boolean()) {
                    return Fail(where, "expected a bool, found " + Describe(j));
                }
                out = j.get<bool>();
                return true;
            case FieldType::String:
                if (j.is_null()) {
                    out = OptionalString();
                    return true;
                }
                if (!j.is_string()) {
                    return Fail(where, "expected a string or null, found " + Describe(j));
                }
                out = OptionalString(j.get<std::string>());
                return true;
            case FieldType::Vector3: {
                if (!j.is_array() || j.size() != 3) {
                    return Fail(where,
                                "expected an array of three numbers, found " +
                                    (j.is_array() ? "an array of " + std::to_string(j.size()) : Describe(j)));
                }
                float c[3] = {};
                for (size_t i = 0; i < 3; ++i) {
                    // A component may also be one of the non-finite words. The index goes into the
                    // pointer, so a bad second component is reported at ".../value/1".
                    if (!ReadFloat(j[i], where + "/" + std::to_string(i), c[i])) {
                        return false;
                    }
                }
                out = runtime::Vector3(c[0], c[1], c[2]);
                return true;
            }
            case FieldType::List: {
                if (!j.is_array()) {
                    return Fail(where, "expected an array of records, found " + Describe(j));
                }
                // RecordLayout::Add leaves `element` null, and the loop below dereferences it.
                // Checking before the loop means even an empty array is refused for such a field.
                if (decl.element == nullptr) {
                    return Fail(where, "the layout gives no entry layout for this list");
                }
                RecordList list;
                list.reserve(j.size());
                for (size_t i = 0; i < j.size(); ++i) {
                    Record entry;
                    // Entries obey the same rules as the top record, so one bad entry refuses the
                    // whole list and the record around it. In a list field "items", entry 2 is at
                    // "/items/value/2" and its field "hp" at "/items/value/2/hp".
                    if (!ReadRecord(j[i], *decl.element, where + "/" + std::to_string(i), entry)) {
                        return false;
                    }
                    list.push_back(std::move(entry));
                }
                out = std::move(list);
                return true;
            }
        }
        return Fail(where, "unknown field type");
    }

    // Fills `out` field by field, so after a failure it may hold only some of the fields; both
    // callers then drop it.
    bool ReadRecord(const Json& j, const RecordLayout& layout, const std::string& where, Record& out) {
        if (!j.is_object()) {
            return Fail(where,
                        "expected a " + layout.TypeName() + " record (an object), found " + Describe(j));
        }
        // Unknown names are looked for before missing ones, so a text saved before a field was
        // renamed is reported by the old name. Removing or renaming a field in a layout therefore
        // makes texts saved with the old name fail to rebuild.
        for (const auto& [name, member] : j.items()) {
            if (layout.Find(name) == nullptr) {
                return Fail(where + "/" + reflect::PointerSegment(name),
                            "not a field of " + layout.TypeName());
            }
        }
        // Walking the layout rather than the JSON finds missing fields and gives the record the
        // layout's order, whatever order the text has.
        for (const RecordLayout::LayoutField& decl : layout.Fields()) {
            const std::string at = where + "/" + reflect::PointerSegment(decl.name);
            const auto it = j.find(decl.name);
            if (it == j.end()) {
                return Fail(at, "missing; a " + layout.TypeName() + " record has this field");
            }
            const Json& tagged = *it;
            // With both members present, a size of 2 means there is no third one. The is_object
            // test must come first, as the later tests assume an object.
            if (!tagged.is_object() || !tagged.contains("type") || !tagged.contains("value") ||
                tagged.size() != 2) {
                return Fail(at, "expected {\"type\": ..., \"value\": ...}, found " + Describe(tagged));
            }
            const Json& type = tagged["type"];
            const std::string_view expected = FieldTypeName(decl.type);
            // The tag must match even where the value would convert: a field saved as int32 5 is
            // refused once the layout says float32.
            if (!type.is_string() || type.get_ref<const std::string&>() != expected) {
                return Fail(at + "/type", "the record holds " +
                                              (type.is_string() ? type.get<std::string>() : Describe(type)) +
                                              ", the field is " + std::string(expected));
            }
            FieldValue value;
            if (!ReadValue(tagged["value"], decl, at + "/value", value)) {
                return false;
            }
            out.Set(decl.name, std::move(value));
        }
        return true;
    }
};

}  // namespace

std::string SerializeRecord(const Record& record) {
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    return RecordJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

RebuildResult RebuildRecord(std::string_view text, const RecordLayout& layout) {
    RebuildResult result;
    Json j;
    // The try covers parsing alone. ReadRecord runs outside it, so a get or get_ref in Reader has
    // to follow a check of the JSON type, or its exception would escape from here.
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        result.error = std::string("not JSON: ") + e.what();
        return result;
    }
    Reader reader;
    Record record;
    if (!reader.ReadRecord(j, layout, "", record)) {
        result.error = std::move(reader.error);
        return result;
    }
    result.record = std::move(record);
    return result;
}

}  // namespace sorvi::save
