/*
 * Parses JSON text into a tree owned by Document and offers it through light Node views.
 * Document::Parse runs the library's event parser into CheckedBuilder, which checks each event
 * against its own stack of open containers and then hands it to the library's tree builder. Broken
 * rules go to the caller's Problems, and any of them makes Parse drop the tree. A Node holds a
 * pointer into the tree and one to its parent view, which Pointer() climbs to spell out the
 * location. Views are therefore usable only while the Document and their parent views live.
 */
#include "platform/reflect/Node.h"

#include "platform/reflect/JsonPointer.h"
#include "platform/reflect/detail/JsonTypeName.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <vector>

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

// The library's message without its "[json.exception.parse_error.101] parse error at line 1, column 2: "
// or "[json.exception.out_of_range.406] " prefix: the position is ours.
std::string LibraryMessage(const std::string& what) {
    // The first ": " closes the position prefix; later ones belong to the message and stay. Only a
    // message with no ": " is cut after the bracket instead.
    if (const size_t colon = what.find(": "); colon != std::string::npos) {
        return what.substr(colon + 2);
    }
    if (const size_t bracket = what.find("] "); bracket != std::string::npos) {
        return what.substr(bracket + 2);
    }
    return what;
}

// The offset of the first array or object that opens deeper than `limit` levels, outside strings.
size_t TooDeepOffset(std::string_view text, int limit) {
    // The parser's start events carry no position, so the text is scanned again to find one. With
    // a limit of 2, "[[[" returns 2, the offset of the third bracket.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character too, so that \" does not end the string and let brackets
            // inside it count as nesting.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the tree like the library's own parser and applies the rules every data file shares: a key
// may appear once per object, arrays and objects nest at most kMaxJsonDepth levels, and a number must
// fit a double. Each broken rule is one problem with its JSON pointer.
class CheckedBuilder {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    // `false` stops the library's builder from throwing on errors. The text and the file name are
    // not copied, so both must outlive the builder.
    CheckedBuilder(Json& root, std::string_view text, const std::string& file, Problems& problems)
        : mDom(root, false), mText(text), mFile(file), mProblems(problems) {}

    bool null() { return Value() && mDom.null(); }
    bool boolean(bool v) { return Value() && mDom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && mDom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && mDom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value() && mDom.number_float(v, s);
    }
    bool string(Json::string_t& v) { return Value() && mDom.string(v); }
    bool binary(Json::binary_t& v) { return Value() && mDom.binary(v); }

    // Open runs first, so a container beyond the depth limit never reaches the tree; its false
    // return ends the parse.
    bool start_object(size_t size) { return Open(true) && mDom.start_object(size); }
    bool start_array(size_t size) { return Open(false) && mDom.start_array(size); }
    bool end_object() { return Close() && mDom.end_object(); }
    bool end_array() { return Close() && mDom.end_array(); }

    bool key(Json::string_t& k) {
        Frame& top = mFrames.back();
        // Set before the duplicate test so that Here() ends in the repeated key. Parsing goes on
        // after a duplicate, letting one run report several; mFailed makes Parse refuse the
        // result.
        top.key = k;
        if (!top.keys.insert(k).second) {
            Report(Here(), 0, "the key \"" + k + "\" appears twice in one object; keep one");
        }
        return mDom.key(k);
    }

    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        // Id 406 is the library's number overflow. The number's own event has not been sent at
        // this point, so the array index in Here() still names it.
        if (ex.id == 406) {
            // The number was read whole: point at its first character.
            const size_t start = position >= token.size() ? position - token.size() : 0;
            // Report counts bytes from 1, hence the + 1. For "[1e999]" the position is 6 and the
            // token 5 long, so the start is 1 and the column 2.
            Report(Here(), start + 1, "the number " + token + " is outside the range of a double");
        } else {
            Problem p;
            p.kind = ProblemKind::Syntax;
            p.file = mFile;
            p.hasPointer = false;
            // The library counts the offending byte from 1.
            const auto* syntax = dynamic_cast<const Json::parse_error*>(&ex);
            const size_t byte = syntax != nullptr ? syntax->byte : position;
            // The test on `byte` keeps 0 from wrapping round to a huge offset.
            std::tie(p.line, p.column) = LineColumn(mText, byte > 0 ? byte - 1 : 0);
            p.message = LibraryMessage(ex.what());
            mProblems.Add(std::move(p));
        }
        mFailed = true;
        return false;
    }

    bool Failed() const { return mFailed; }

private:
    // One open array or object. The stack runs from the outermost container to the innermost, and
    // its size is the current depth.
    struct Frame {
        bool isObject = false;
        std::string key;  // objects: the member being read
        std::set<std::string> keys;
        size_t index = 0;  // arrays: the element being read
    };

    // Where the value being read sits.
    std::string Here() const {
        // An object frame at key "a" holding an array frame at index 2 gives "/a/2"; with no open
        // frame the result is "", the root.
        std::string out;
        for (size_t i = 0; i < mFrames.size(); ++i) {
            const Frame& f = mFrames[i];
            out += '/';
            out += f.isObject ? PointerSegment(f.key) : std::to_string(f.index);
        }
        return out;
    }
    void Report(const std::string& pointer, size_t byte, const std::string& message) {
        Problem p;
        p.kind = ProblemKind::Syntax;
        p.file = mFile;
        p.pointer = pointer;
        // Byte 0 means that the place is unknown and leaves line and column at 0, which keeps them
        // out of the problem's text.
        if (byte > 0) {
            std::tie(p.line, p.column) = LineColumn(mText, byte - 1);
        }
        p.message = message;
        mProblems.Add(std::move(p));
        mFailed = true;
    }
    // Moves an enclosing array on to its next element; object members need nothing, as key() names
    // them. It returns true in every case so that it can be chained before the library's call.
    bool Value() {
        if (!mFrames.empty() && !mFrames.back().isObject) {
            ++mFrames.back().index;
        }
        return true;
    }
    bool Open(bool isObject) {
        // With 64 containers open, the 65th is refused. It is not pushed yet, so Here() names the
        // refused container itself.
        if (mFrames.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            Report(Here(), TooDeepOffset(mText, kMaxJsonDepth) + 1,
                   "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
            return false;  // stops the parse: nothing deeper is read
        }
        mFrames.push_back(Frame{isObject, {}, {}, 0});
        return true;
    }
    bool Close() {
        // The pop must come first: the closed container is one finished value of its parent, so it
        // is the parent's index that moves. Until then that index keeps naming the container for
        // problems found inside it.
        mFrames.pop_back();
        return Value();
    }

    Dom mDom;
    std::string_view mText;
    const std::string& mFile;
    Problems& mProblems;
    std::vector<Frame> mFrames;
    bool mFailed = false;
};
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
    // Tested first because the library's integer check is also true for unsigned numbers, the form
    // in which it stores integers without a minus sign. 9223372036854775808 is one too large and
    // gives nothing.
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
    // The reference points into the tree, so it lasts as long as the Document; a value of another
    // type makes the library throw.
    return J(mJson).get_ref<const std::string&>();
}

size_t Node::Size() const {
    const Json& j = J(mJson);
    // The library gives 1 as the size of a scalar; here a scalar or string gives 0.
    return (j.is_array() || j.is_object()) ? j.size() : 0;
}

Node Node::At(size_t index) const {
    // The library does not check the index on a const array, so the caller must.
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
    // The child keeps the address of this view and of the key stored in the tree. This view must
    // stay in place while the child's Pointer() is used.
    return Node(&*it, this, &it.key(), 0);
}

void Node::ForEachMember(const std::function<void(const std::string&, const Node&)>& fn) const {
    const Json& j = J(mJson);
    if (!j.is_object()) {
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The child lives for one call: `fn` must not keep its address, nor views obtained from
        // it.
        const Node child(&*it, this, &it.key(), 0);
        fn(it.key(), child);
    }
}

std::string Node::Pointer() const {
    if (mParent == nullptr) {
        return "";
    }
    // Builds from the root down by recursion: element 3 of member "a" takes "" from the root, then
    // "/a", then "/a/3".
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
    // The cast is needed because deleting through a void pointer would not run the tree's
    // destructor.
    delete static_cast<Json*>(mJson);
}

std::unique_ptr<Document> Document::Parse(std::string_view text, const std::string& file,
                                          Problems& problems) {
    auto json = std::make_unique<Json>();
    CheckedBuilder builder(*json, text, file, problems);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    // A repeated key lets the parser finish with success, so the builder's own flag has to be
    // checked as well. The unique_ptr frees the tree on this path; ownership passes to the
    // Document only below.
    if (!parsed || builder.Failed()) {
        return nullptr;
    }
    std::unique_ptr<Document> doc(new Document());
    doc->mJson = json.release();
    return doc;
}

bool Document::ParseOnly(std::string_view text) {
    // `false` turns exceptions off, so malformed text yields a discarded value instead.
    // CheckedBuilder takes no part, so a repeated key still returns true.
    return !Json::parse(text.begin(), text.end(), nullptr, false).is_discarded();
}

}  // namespace sorvi::reflect
