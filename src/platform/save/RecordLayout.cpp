/*
 * Builds an ordered field list through chainable calls and finds fields by name; list fields share
 * ownership of their entries' layout.
 */
#include "platform/save/RecordLayout.h"

namespace sorvi::save {

RecordLayout& RecordLayout::Add(std::string name, FieldType type) {
    // A List added here has no element layout, so RebuildRecord refuses any array for it.
    mFields.push_back({std::move(name), type, nullptr});
    return *this;
}

RecordLayout& RecordLayout::AddList(std::string name, std::shared_ptr<const RecordLayout> element) {
    mFields.push_back({std::move(name), FieldType::List, std::move(element)});
    return *this;
}

const RecordLayout::LayoutField* RecordLayout::Find(std::string_view name) const {
    for (const LayoutField& field : mFields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace sorvi::save
