#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Vector4.h"

namespace sorvi::render {

// A material asset: named shader properties. Renderers share one Material object, so a value set here
// is seen by every object drawn with it. A property has one kind at a time; setting it with another
// kind replaces it. Reading a property that is missing or of another kind gives the kind's zero value
// (0, transparent black, the zero vector, an empty array).
class Material {
public:
    using Value = std::variant<float, runtime::Color, runtime::Vector4, std::vector<runtime::Vector4>>;

    std::string name;

    void SetFloat(std::string_view property, float value) { Set(property, value); }
    void SetColor(std::string_view property, runtime::Color value) { Set(property, value); }
    void SetVector(std::string_view property, runtime::Vector4 value) { Set(property, value); }
    // Replaces the whole array, whatever its earlier length.
    void SetVectorArray(std::string_view property, std::vector<runtime::Vector4> values) {
        Set(property, std::move(values));
    }

    float GetFloat(std::string_view property) const;
    runtime::Color GetColor(std::string_view property) const;
    runtime::Vector4 GetVector(std::string_view property) const;
    std::vector<runtime::Vector4> GetVectorArray(std::string_view property) const;

    bool HasProperty(std::string_view property) const {
        return mProperties.find(property) != mProperties.end();
    }
    const std::map<std::string, Value, std::less<>>& Properties() const { return mProperties; }

private:
    void Set(std::string_view property, Value value);
    template <class T>
    const T* Find(std::string_view property) const;

    std::map<std::string, Value, std::less<>> mProperties;
};

}  // namespace sorvi::render
