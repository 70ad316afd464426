#include "platform/reflect/Node.h"

#include "platform/reflect/JsonPointer.h"
#include "platform/reflect/detail/JsonTypeName.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace sorvi::reflect {

namespace {
using Json = nlohmann::json;

const Json& J(const void* p) {
    return *static_cast<const Json*>(p);
}

// Line and column (both from 1) of a byte offset.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}
}  // namespace

bool Node::IsNull() const {
    return J(mJson).is_null();
}
bool Node::IsBool() const {
    return J(mJson).is_boolean();
}
bool Node::IsNumber() const {
    return J(mJson).is_number();
}
bool Node::IsInteger() const {
    return J(mJson).is_number_integer();
}
bool Node::IsString() const {
    return J(mJson).is_string();
}
bool Node::IsArray() const {
    return J(mJson).is_array();
}
bool Node::IsObject() const {
    return J(mJson).is_object();
}

std::string Node::TypeName() const {
    return detail::JsonTypeName(J(mJson));
}

bool Node::AsBool() const {
    return J(mJson).get<bool>();
}
double Node::AsDouble() const {
    return J(mJson).get<double>();
}

std::optional<int64_t> Node::AsInt64() const {
    const Json& j = J(mJson);
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(u);
    }
    if (j.is_number_integer()) {
        return j.get<int64_t>();
    }
    return std::nullopt;
}

const std::string& Node::AsString() const {
    return J(mJson).get_ref<const std::string&>();
}

size_t Node::Size() const {
    const Json& j = J(mJson);
    return (j.is_array() || j.is_object()) ? j.size() : 0;
}

Node Node::At(size_t index) const {
    return Node(&J(mJson)[index], this, nullptr, index);
}

std::optional<Node> Node::Find(std::string_view key) const {
    const Json& j = J(mJson);
    if (!j.is_object()) {
        return std::nullopt;
    }
    auto it = j.find(key);
    if (it == j.end()) {
        return std::nullopt;
    }
    return Node(&*it, this, &it.key(), 0);
}

void Node::ForEachMember(const std::function<void(const std::string&, const Node&)>& fn) const {
    const Json& j = J(mJson);
    if (!j.is_object()) {
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Node child(&*it, this, &it.key(), 0);
        fn(it.key(), child);
    }
}

std::string Node::Pointer() const {
    if (mParent == nullptr) {
        return "";
    }
    std::string out = mParent->Pointer();
    out += '/';
    if (mKey != nullptr) {
        out += PointerSegment(*mKey);
    } else {
        out += std::to_string(mIndex);
    }
    return out;
}

Document::~Document() {
    delete static_cast<Json*>(mJson);
}

std::unique_ptr<Document> Document::Parse(std::string_view text, const std::string& file,
                                          Problems& problems) {
    std::unique_ptr<Document> doc(new Document());
    try {
        doc->mJson = new Json(Json::parse(text.begin(), text.end()));
    } catch (const Json::parse_error& e) {
        // e.byte is the 1-based offset of the character where parsing failed.
        const size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        const auto [line, column] = LineColumn(text, offset);
        std::string message = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (const size_t colon = message.find(": "); colon != std::string::npos) {
            message = message.substr(colon + 2);
        }
        problems.Add(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
        return nullptr;
    }
    return doc;
}

bool Document::ParseOnly(std::string_view text) {
    return !Json::parse(text.begin(), text.end(), nullptr, false).is_discarded();
}

}  // namespace sorvi::reflect
