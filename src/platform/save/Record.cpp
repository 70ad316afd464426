/*
 * Stores a record's fields in a vector and finds them by linear name search; names stay unique
 * because Set replaces a match before it would append.
 */
#include "platform/save/Record.h"

namespace sorvi::save {

std::string_view FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Int32:
            return "int32";
        case FieldType::UInt32:
            return "uint32";
        case FieldType::Float32:
            return "float32";
        case FieldType::Bool:
            return "bool";
        case FieldType::String:
            return "string";
        case FieldType::Vector3:
            return "vector3";
        case FieldType::List:
            return "list";
        case FieldType::Float64:
            return "float64";
    }
    return "unknown";
}

FieldType TypeOf(const FieldValue& value) {
    // Relies on the variant and the enum sharing one order: a RecordList is alternative 6, and
    // FieldType::List is 6.
    return static_cast<FieldType>(value.index());
}

Record& Record::Set(std::string name, FieldValue value) {
    for (Field& field : mFields) {
        if (field.name == name) {
            field.value = std::move(value);
            return *this;
        }
    }
    mFields.push_back({std::move(name), std::move(value)});
    return *this;
}

const FieldValue* Record::Find(std::string_view name) const {
    for (const Field& field : mFields) {
        if (field.name == name) {
            return &field.value;
        }
    }
    return nullptr;
}

const RecordList& Record::GetList(std::string_view name) const {
    // One static empty list, so the returned reference stays valid when the field is missing.
    static const RecordList kEmpty;
    const RecordList* list = Get<RecordList>(name);
    return list != nullptr ? *list : kEmpty;
}

bool operator==(const Record& a, const Record& b) {
    if (a.mFields.size() != b.mFields.size()) {
        return false;
    }
    // Compared position by position, so the same fields set in another order are unequal. A float
    // or double NaN makes a record unequal even to its own copy.
    for (size_t i = 0; i < a.mFields.size(); ++i) {
        if (a.mFields[i].name != b.mFields[i].name || a.mFields[i].value != b.mFields[i].value) {
            return false;
        }
    }
    return true;
}

}  // namespace sorvi::save
