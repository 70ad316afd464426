/*
 * Stores shader properties by name in one map of variants. The typed setters all end in Set and
 * the getters in Find, which treats a missing property and one of another kind alike.
 */
#include "platform/render/Material.h"

namespace sorvi::render {

using runtime::Color;
using runtime::Vector4;

void Material::Set(std::string_view property, Value value) {
    // The map's transparent comparison allows the lookup without building a string; one is built
    // only for a new property.
    auto it = mProperties.find(property);
    if (it == mProperties.end()) {
        mProperties.emplace(std::string(property), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

template <class T>
const T* Material::Find(std::string_view property) const {
    auto it = mProperties.find(property);
    // get_if gives nullptr when the variant holds another kind. The pointer refers into the map,
    // so the getters copy the value out.
    return it != mProperties.end() ? std::get_if<T>(&it->second) : nullptr;
}

float Material::GetFloat(std::string_view property) const {
    const float* v = Find<float>(property);
    return v != nullptr ? *v : 0.0f;
}

Color Material::GetColor(std::string_view property) const {
    const Color* v = Find<Color>(property);
    return v != nullptr ? *v : Color::Clear();
}

Vector4 Material::GetVector(std::string_view property) const {
    const Vector4* v = Find<Vector4>(property);
    return v != nullptr ? *v : Vector4();
}

std::vector<Vector4> Material::GetVectorArray(std::string_view property) const {
    const auto* v = Find<std::vector<Vector4>>(property);
    return v != nullptr ? *v : std::vector<Vector4>{};
}

}  // namespace sorvi::render
