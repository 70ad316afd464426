#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save/Record.h"

namespace sorvi::save {

// The fields a record type must have, by name and type: what a saved record is rebuilt against.
//
//   static const auto kLayout = std::make_shared<RecordLayout>(RecordLayout("SavedData")
//       .Add("SavePos", FieldType::Vector3).Add("SaveWaktuSaatIni", FieldType::Float32));
class RecordLayout {
public:
    struct LayoutField {
        std::string name;
        FieldType type;
        std::shared_ptr<const RecordLayout> element;  // the entries' layout, for a List
    };

    explicit RecordLayout(std::string typeName) : mTypeName(std::move(typeName)) {}

    // Adds a field of a plain type (not List).
    RecordLayout& Add(std::string name, FieldType type);
    // Adds a list field whose entries are records of `element`.
    RecordLayout& AddList(std::string name, std::shared_ptr<const RecordLayout> element);

    const std::string& TypeName() const { return mTypeName; }
    const std::vector<LayoutField>& Fields() const { return mFields; }
    const LayoutField* Find(std::string_view name) const;

private:
    std::string mTypeName;
    std::vector<LayoutField> mFields;
};

}  // namespace sorvi::save
