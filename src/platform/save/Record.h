#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/Vector3.h"

namespace sorvi::save {

// The types a saved field can have. A record is saved keyed by field name, each value tagged with
// one of these, so the names and types of a record's fields are its saved format.
enum class FieldType { Int32, UInt32, Float32, Bool, String, Vector3, List, Float64 };

// "int32", "uint32", "float32", "bool", "string", "vector3", "list", "float64": the tags in saved
// records. A type added later goes at the end, so that the tags of stored saves keep their meaning.
std::string_view FieldTypeName(FieldType type);

class Record;
using RecordList = std::vector<Record>;
// A string may be without a value (saved as null), which is not the same as an empty string.
using OptionalString = std::optional<std::string>;
// Alternatives in FieldType order.
using FieldValue =
    std::variant<int32_t, uint32_t, float, bool, OptionalString, runtime::Vector3, RecordList, double>;

FieldType TypeOf(const FieldValue& value);

// One saved record: named, typed fields in the order they were first set.
class Record {
public:
    struct Field {
        std::string name;
        FieldValue value;
    };

    // Sets a field, replacing the value (and type) of one of that name or adding it at the end.
    Record& Set(std::string name, FieldValue value);
    Record& SetInt32(std::string name, int32_t value) { return Set(std::move(name), FieldValue(value)); }
    Record& SetUInt32(std::string name, uint32_t value) { return Set(std::move(name), FieldValue(value)); }
    Record& SetFloat(std::string name, float value) { return Set(std::move(name), FieldValue(value)); }
    Record& SetDouble(std::string name, double value) { return Set(std::move(name), FieldValue(value)); }
    Record& SetBool(std::string name, bool value) { return Set(std::move(name), FieldValue(value)); }
    Record& SetString(std::string name, OptionalString value) {
        return Set(std::move(name), FieldValue(std::in_place_type<OptionalString>, std::move(value)));
    }
    Record& SetVector3(std::string name, runtime::Vector3 value) {
        return Set(std::move(name), FieldValue(value));
    }
    Record& SetList(std::string name, RecordList value) {
        return Set(std::move(name), FieldValue(std::in_place_type<RecordList>, std::move(value)));
    }

    // The field's value, or null when there is no field of that name.
    const FieldValue* Find(std::string_view name) const;
    // The value when the field exists and has type T, otherwise null.
    template <class T>
    const T* Get(std::string_view name) const {
        const FieldValue* value = Find(name);
        return value != nullptr ? std::get_if<T>(value) : nullptr;
    }
    // Typed reads that give `fallback` when the field is missing or of another type. A record rebuilt
    // against a layout has every field of it with the right type.
    int32_t GetInt32(std::string_view name, int32_t fallback = 0) const {
        return Or(Get<int32_t>(name), fallback);
    }
    uint32_t GetUInt32(std::string_view name, uint32_t fallback = 0) const {
        return Or(Get<uint32_t>(name), fallback);
    }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return Or(Get<float>(name), fallback);
    }
    double GetDouble(std::string_view name, double fallback = 0.0) const {
        return Or(Get<double>(name), fallback);
    }
    bool GetBool(std::string_view name, bool fallback = false) const { return Or(Get<bool>(name), fallback); }
    OptionalString GetString(std::string_view name) const {
        return Or(Get<OptionalString>(name), OptionalString());
    }
    runtime::Vector3 GetVector3(std::string_view name, runtime::Vector3 fallback = {}) const {
        return Or(Get<runtime::Vector3>(name), fallback);
    }
    // Empty when missing.
    const RecordList& GetList(std::string_view name) const;

    const std::vector<Field>& Fields() const { return mFields; }
    size_t Size() const { return mFields.size(); }

    friend bool operator==(const Record& a, const Record& b);

private:
    template <class T>
    static T Or(const T* value, T fallback) {
        return value != nullptr ? *value : fallback;
    }

    std::vector<Field> mFields;
};

}  // namespace sorvi::save
