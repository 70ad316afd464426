#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/Problems.h"

namespace sorvi::reflect {

// A read-only view of one value of a parsed JSON document, which knows where it sits (its JSON pointer)
// so that problems can name it. Children are views too and must not outlive their parent view.
class Node {
public:
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;  // written without fraction or exponent
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    // "null", "a bool", "an integer", "a float", "a string", "an array", "an object": for messages.
    std::string TypeName() const;

    bool AsBool() const;      // IsBool()
    double AsDouble() const;  // IsNumber()
    // The integer, when IsInteger() and it fits in 64 bits signed.
    std::optional<int64_t> AsInt64() const;
    const std::string& AsString() const;  // IsString()

    // Arrays and objects: the number of elements or members.
    size_t Size() const;
    Node At(size_t index) const;  // IsArray(), index < Size()
    // Objects: the member of that name, if present.
    std::optional<Node> Find(std::string_view key) const;
    // Objects: every member in file order.
    void ForEachMember(const std::function<void(const std::string& key, const Node& value)>& fn) const;

    // RFC 6901 pointer from the document root: "/objects/0/components/1/Speed".
    std::string Pointer() const;

private:
    friend class Document;
    Node(const void* json, const Node* parent, const std::string* key, size_t index)
        : mJson(json), mParent(parent), mKey(key), mIndex(index) {}

    const void* mJson;  // nlohmann::json
    const Node* mParent;
    const std::string* mKey;  // member name in the parent object, or null for an array element
    size_t mIndex;
};

// Arrays and objects nest at most this many levels in any data file.
inline constexpr int kMaxJsonDepth = 64;

// A parsed JSON text.
class Document {
public:
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Parses `text` under the rules every data file shares; returns null after adding each problem:
    // text that is not JSON ("<file>:<line>:<column>: <message>"), a key repeated in one object, arrays
    // and objects nested deeper than kMaxJsonDepth, a number beyond the range of a double (these three
    // with their JSON pointer, the last two with line and column too).
    static std::unique_ptr<Document> Parse(std::string_view text, const std::string& file,
                                           Problems& problems);
    // Parses and throws away the tree: how long the JSON alone takes, for comparison in benchmarks.
    static bool ParseOnly(std::string_view text);

    Node Root() const { return Node(mJson, nullptr, nullptr, 0); }

private:
    Document() = default;
    void* mJson = nullptr;
};

}  // namespace sorvi::reflect
