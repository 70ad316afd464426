// The observation of what the shaders are given: a property of the materials an object is drawn with.
#include <memory>
#include <optional>
#include <string>

#include "app/scenario/CommandHelpers.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace sorvi::app::commands {

namespace {

// Gives colours and vectors one shape, a list of four floats, so a script compares both with the
// same kind of value. The order is the caller's: r, g, b, a for a colour and x, y, z, w for a
// vector.
reflect::Value Four(float a, float b, float c, float d) {
    return reflect::Value::List({reflect::Value::Float(a), reflect::Value::Float(b), reflect::Value::Float(c),
                                 reflect::Value::Float(d)});
}

reflect::Value VectorValue(runtime::Vector4 v) {
    return Four(v.x, v.y, v.z, v.w);
}

// "NAME" or "NAME[I]": a property, or one element of an array property.
struct PropertyAddress {
    std::string name;
    std::optional<size_t> index;
    // Writes the address back as the script gave it, for messages and printed lines: name "Tint"
    // with index 2 gives "Tint[2]", and without an index just "Tint".
    std::string Text() const { return index ? name + "[" + std::to_string(*index) + "]" : name; }
};

// Splits the text at its first '[' and checks the part behind it as an index. On false, `problem`
// holds the message and `out` may already be partly filled, so callers drop it.
bool ParseProperty(const std::string& text, PropertyAddress& out, std::string& problem) {
    const size_t open = text.find('[');
    // Without a '[' `open` is npos, and substr(0, npos) takes the whole text as the name.
    out.name = text.substr(0, open);
    out.index.reset();
    if (out.name.empty()) {
        problem = "expected a material property NAME or NAME[INDEX], found '" + text + "'";
        return false;
    }
    if (open == std::string::npos) {
        return true;
    }
    // The text must end in ']' and what lies between the brackets must be an integer. For
    // "Tint[12]" the size is 8 and `open` is 4, so substr(5, 2) gives "12". Anything behind the
    // bracket, as in "Tint[1]x", is refused.
    const auto index =
        text.back() == ']' ? ParseInt(text.substr(open + 1, text.size() - open - 2)) : std::optional<int>();
    if (!index || *index < 0) {
        problem = "expected a material property NAME or NAME[INDEX] with an index of 0 or more, found '" +
                  text + "'";
        return false;
    }
    out.index = static_cast<size_t>(*index);
    return true;
}

// The property on the first material of the Renderer at `path` that has it; null when none has it
// (or, for an element, when the property is not an array that long).
struct PropertyRead {
    reflect::Value value;
    Outcome problem;
    // True once the Renderer is found, even when the property is not. A missing property is an
    // ordinary null value that a check can compare with, while a missing Renderer is a mistake in
    // the script.
    bool ok = false;
};
PropertyRead ReadProperty(Session& session, const std::string& path, const PropertyAddress& property) {
    PropertyRead read;
    Found found = FindTarget(session, path, std::string(render::Renderer::kClassName));
    if (found.component == nullptr) {
        read.problem = found.problem;
        return read;
    }
    read.ok = true;
    for (const auto& material : static_cast<render::Renderer*>(found.component)->sharedMaterials) {
        // Empty material slots are passed over. The iterator from find() below is dereferenced at
        // once, so that line relies on HasProperty having said yes.
        if (!material || !material->HasProperty(property.name)) {
            continue;
        }
        const render::Material::Value& value = material->Properties().find(property.name)->second;
        // An array without an index is read whole, as a list of four-number lists. With an index
        // one element is read, and an index past the end leaves the value null: for three
        // elements, 2 is the last that reads.
        if (const auto* array = std::get_if<std::vector<runtime::Vector4>>(&value)) {
            if (!property.index) {
                std::vector<reflect::Value> items;
                items.reserve(array->size());
                for (const runtime::Vector4& v : *array) {
                    items.push_back(VectorValue(v));
                }
                read.value = reflect::Value::List(std::move(items));
            } else if (*property.index < array->size()) {
                read.value = VectorValue((*array)[*property.index]);
            }
        } else if (!property.index) {
            // Single values are read only without an index, so "Tint[0]" on a plain colour gives
            // null and not its first channel.
            if (const auto* f = std::get_if<float>(&value)) {
                read.value = reflect::Value::Float(*f);
            } else if (const auto* c = std::get_if<runtime::Color>(&value)) {
                read.value = Four(c->r, c->g, c->b, c->a);
            } else if (const auto* v = std::get_if<runtime::Vector4>(&value)) {
                read.value = VectorValue(*v);
            }
        }
        // The first material that has the property decides, even if the value stayed null. A
        // longer array on a later material is not looked at.
        return read;
    }
    return read;
}

}  // namespace

// `expect material PATH PROPERTY OP VALUE [within TOL]`.
std::unique_ptr<Command> ParseMaterialExpectation(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 5) {
        problem = "expected material PATH PROPERTY OP VALUE";
        return nullptr;
    }
    PropertyAddress property;
    // The address and the comparison are checked while the script is parsed, so a spelling mistake
    // shows before anything runs. The object and its materials are looked up each time the command
    // runs.
    if (!ParseProperty(in.args[2].text, property, problem)) {
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, 3, c, problem)) {
        return nullptr;
    }
    return Make([path = in.args[1].text, property, c](Session& session) {
        PropertyRead read = ReadProperty(session, path, property);
        if (!read.ok) {
            return read.problem;
        }
        // A property that no material has arrives here as null, and Judge decides what that means
        // for the operator.
        return Judge(read.value, c, "material " + path + " " + property.Text());
    });
}

// `print material PATH PROPERTY`.
std::unique_ptr<Command> ParseMaterialPrint(const CommandInput& in, std::string& problem) {
    if (!Count(in, 3, problem)) {
        return nullptr;
    }
    PropertyAddress property;
    if (!ParseProperty(in.args[2].text, property, problem)) {
        return nullptr;
    }
    return Make([path = in.args[1].text, property](Session& session) {
        PropertyRead read = ReadProperty(session, path, property);
        if (!read.ok) {
            return read.problem;
        }
        session.Print("material " + path + " " + property.Text() + " = " + read.value.NamedText());
        return Outcome::Ok();
    });
}

}  // namespace sorvi::app::commands
