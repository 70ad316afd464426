// Reading the item database file. Sections:
//   1. JSON helpers: kinds, pointers, the duplicate-key watcher
//   2. Reading the three lists into raw entries (shape and attribute types)
//   3. Cross-checks: duplicate names, unknown references, inheritance cycles, attribute type conflicts
//   4. Building the database
#include "platform/inventory/ItemDatabaseLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/reflect/JsonPointer.h"
#include "platform/reflect/TextFile.h"
#include "platform/reflect/detail/JsonTypeName.h"
#include "platform/runtime/FloatRange.h"

namespace sorvi::inventory {
namespace {

using nlohmann::json;

// --- 1. JSON helpers ---------------------------------------------------------------------------------

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

class Reporter {
public:
    Reporter(std::string_view file, std::vector<std::string>& errors) : mFile(file), mErrors(errors) {}
    void Add(const std::string& pointer, const std::string& problem) {
        mErrors.push_back(mFile + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem);
    }
    size_t Count() const { return mErrors.size(); }

private:
    std::string mFile;
    std::vector<std::string>& mErrors;
};

// Objects with a repeated key would silently keep only the last value; the parser callback sees
// every key, so it reports the repeats with their pointers.
class DuplicateKeyWatcher {
public:
    explicit DuplicateKeyWatcher(Reporter& reporter) : mReporter(reporter) {}

    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                Push(true);
                break;
            case json::parse_event_t::array_start:
                Push(false);
                break;
            case json::parse_event_t::key: {
                Frame& top = mFrames.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) {
                    mReporter.Add(PathTo(mFrames.size()) + "/" + reflect::PointerSegment(top.key),
                                  "the key " + Quoted(top.key) + " appears twice in one object; keep one");
                }
                break;
            }
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                mFrames.pop_back();
                Advance();
                break;
            case json::parse_event_t::value:
                Advance();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool isObject = false;
        std::string segment;  // where this container sits in its parent
        std::string key;      // objects: the key being read
        std::set<std::string> keys;
        size_t index = 0;  // arrays: the element being read
    };

    void Push(bool isObject) {
        Frame frame;
        frame.isObject = isObject;
        if (!mFrames.empty()) {
            const Frame& parent = mFrames.back();
            frame.segment =
                parent.isObject ? reflect::PointerSegment(parent.key) : std::to_string(parent.index);
        }
        mFrames.push_back(std::move(frame));
    }
    void Advance() {
        if (!mFrames.empty() && !mFrames.back().isObject) {
            ++mFrames.back().index;
        }
    }
    std::string PathTo(size_t depth) const {
        std::string path;
        for (size_t i = 1; i < depth; ++i) {
            path += "/" + mFrames[i].segment;
        }
        return path;
    }

    Reporter& mReporter;
    std::vector<Frame> mFrames;
};

std::string ParserMessage(const json::parse_error& e) {
    // The library's text starts with its own id and position; the line and column are ours.
    std::string what = e.what();
    const size_t colon = what.find(": ");
    return colon != std::string::npos ? what.substr(colon + 2) : what;
}

std::string LineColumn(std::string_view text, size_t byte) {
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// --- 2. Reading --------------------------------------------------------------------------------------

struct RawCategory {
    std::string pointer;
    std::string name;
    AttributeMap attributes;
};

struct RawDefinition {
    std::string pointer;
    std::string name;
    std::optional<std::string> category;
    std::optional<std::string> parent;
    bool unique = false;
    AttributeMap attributes;
    // Resolved by the cross-checks.
    int categoryIndex = -1;
    int parentIndex = -1;
    bool inCycle = false;
};

struct RawCurrency {
    std::string pointer;
    std::string name;
};

std::string Expected(std::string_view fields) {
    return "; expected " + std::string(fields);
}

void CheckFields(const json& entry, const std::string& pointer, const std::set<std::string>& allowed,
                 std::string_view allowedText, Reporter& reporter) {
    for (const auto& [key, value] : entry.items()) {
        if (allowed.count(key) == 0) {
            reporter.Add(pointer + "/" + reflect::PointerSegment(key),
                         "unknown field" + Expected(allowedText));
        }
    }
}

std::optional<std::string> ReadString(const json& entry, const char* field, const std::string& pointer,
                                      bool required, Reporter& reporter) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) {
            reporter.Add(pointer, std::string("missing field \"") + field + "\"");
        }
        return std::nullopt;
    }
    const std::string at = pointer + "/" + field;
    if (!it->is_string()) {
        reporter.Add(at, "expected a string, found " + reflect::detail::JsonTypeName(*it));
        return std::nullopt;
    }
    std::string text = it->get<std::string>();
    if (text.empty()) {
        reporter.Add(at, "must not be empty");
        return std::nullopt;
    }
    return text;
}

std::optional<AttributeType> ParseType(std::string_view word) {
    for (AttributeType t : {AttributeType::Int, AttributeType::Bool, AttributeType::Float,
                            AttributeType::String, AttributeType::Sprite}) {
        if (TypeName(t) == word) {
            return t;
        }
    }
    return std::nullopt;
}

std::optional<AttributeValue> ReadValue(AttributeType type, const json& value, const std::string& pointer,
                                        Reporter& reporter) {
    auto wrong = [&] {
        reporter.Add(pointer, "expected " + std::string(TypePhrase(type)) + ", found " +
                                  reflect::detail::JsonTypeName(value));
        return std::nullopt;
    };
    switch (type) {
        case AttributeType::Int: {
            if (value.is_number_unsigned()) {
                const auto v = value.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                    reporter.Add(pointer,
                                 "the integer " + std::to_string(v) + " is outside the 32-bit range");
                    return std::nullopt;
                }
                return AttributeValue(static_cast<int32_t>(v));
            }
            if (value.is_number_integer()) {
                const auto v = value.get<int64_t>();
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                    reporter.Add(pointer,
                                 "the integer " + std::to_string(v) + " is outside the 32-bit range");
                    return std::nullopt;
                }
                return AttributeValue(static_cast<int32_t>(v));
            }
            return wrong();
        }
        case AttributeType::Bool:
            if (!value.is_boolean()) {
                return wrong();
            }
            return AttributeValue(value.get<bool>());
        case AttributeType::Float: {
            if (!value.is_number()) {
                return wrong();
            }
            const std::optional<float> v = runtime::NarrowToFloat(value.get<double>());
            if (!v) {
                reporter.Add(pointer, "the number is outside the range of a 32-bit float");
                return std::nullopt;
            }
            return AttributeValue(*v);
        }
        case AttributeType::String:
            if (!value.is_string()) {
                return wrong();
            }
            return AttributeValue(value.get<std::string>());
        case AttributeType::Sprite:
            if (!value.is_string()) {
                return wrong();
            }
            if (value.get<std::string>().empty()) {
                reporter.Add(pointer, "a sprite name must not be empty");
                return std::nullopt;
            }
            return AttributeValue(SpriteName{value.get<std::string>()});
    }
    return std::nullopt;
}

// "attributes": { "<name>": { "type": "int", "value": 50 }, ... }
AttributeMap ReadAttributes(const json& entry, const std::string& pointer, Reporter& reporter) {
    AttributeMap out;
    auto it = entry.find("attributes");
    if (it == entry.end()) {
        return out;
    }
    const std::string listPointer = pointer + "/attributes";
    if (!it->is_object()) {
        reporter.Add(listPointer,
                     "expected an object of attributes, found " + reflect::detail::JsonTypeName(*it));
        return out;
    }
    for (const auto& [name, attribute] : it->items()) {
        const std::string at = listPointer + "/" + reflect::PointerSegment(name);
        if (name.empty()) {
            reporter.Add(at, "an attribute name must not be empty");
            continue;
        }
        if (!attribute.is_object()) {
            reporter.Add(at, "expected an object with \"type\" and \"value\", found " +
                                 reflect::detail::JsonTypeName(attribute));
            continue;
        }
        CheckFields(attribute, at, {"type", "value"}, "type and value", reporter);
        auto type = attribute.find("type");
        auto value = attribute.find("value");
        if (type == attribute.end() || value == attribute.end()) {
            reporter.Add(at, type == attribute.end() ? "missing field \"type\"" : "missing field \"value\"");
            continue;
        }
        std::optional<AttributeType> parsed =
            type->is_string() ? ParseType(type->get<std::string>()) : std::nullopt;
        if (!parsed) {
            reporter.Add(at + "/type", "unknown attribute type " +
                                           (type->is_string() ? Quoted(type->get<std::string>())
                                                              : reflect::detail::JsonTypeName(*type)) +
                                           "; use int, bool, float, string or sprite");
            continue;
        }
        if (auto v = ReadValue(*parsed, *value, at, reporter)) {
            out.emplace(name, std::move(*v));
        }
    }
    return out;
}

// Calls `read(entry, pointer)` for each object of the list `key` of the top-level object.
template <class Fn>
void ForEachEntry(const json& root, const char* key, Reporter& reporter, Fn read) {
    auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    const std::string listPointer = std::string("/") + key;
    if (!it->is_array()) {
        reporter.Add(listPointer, "expected an array, found " + reflect::detail::JsonTypeName(*it));
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string pointer = listPointer + "/" + std::to_string(i);
        const json& entry = (*it)[i];
        if (!entry.is_object()) {
            reporter.Add(pointer, "expected an object, found " + reflect::detail::JsonTypeName(entry));
            continue;
        }
        read(entry, pointer);
    }
}

// --- 3. Cross-checks ---------------------------------------------------------------------------------

// Reports repeated names; returns name -> index of the first entry.
template <class Raw>
std::map<std::string, int, std::less<>> IndexNames(const std::vector<Raw>& entries, std::string_view kind,
                                                   Reporter& reporter) {
    std::map<std::string, int, std::less<>> index;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto [it, added] = index.emplace(entries[i].name, static_cast<int>(i));
        if (!added) {
            reporter.Add(entries[i].pointer + "/name", "duplicate " + std::string(kind) + " name " +
                                                           Quoted(entries[i].name) + " (first at " +
                                                           entries[it->second].pointer + "); rename one");
        }
    }
    return index;
}

void FindCycles(std::vector<RawDefinition>& defs, Reporter& reporter) {
    enum : uint8_t { kUnseen, kOnPath, kDone };
    std::vector<uint8_t> state(defs.size(), kUnseen);
    for (size_t start = 0; start < defs.size(); ++start) {
        std::vector<int> path;
        int cur = static_cast<int>(start);
        while (cur >= 0 && state[cur] == kUnseen) {
            state[cur] = kOnPath;
            path.push_back(cur);
            cur = defs[cur].parentIndex;
        }
        if (cur >= 0 && state[cur] == kOnPath) {
            const auto first = std::find(path.begin(), path.end(), cur);
            std::vector<int> members(first, path.end());
            // Reported once, at the member that comes first in the file, walking from there.
            const auto lowest = std::min_element(members.begin(), members.end());
            std::rotate(members.begin(), lowest, members.end());
            std::string chain;
            for (int m : members) {
                defs[m].inCycle = true;
                chain += defs[m].name + " -> ";
            }
            chain += defs[members.front()].name;
            reporter.Add(defs[members.front()].pointer + "/parent",
                         "inheritance cycle " + chain + "; a definition cannot inherit from itself");
        }
        for (int p : path) {
            state[p] = kDone;
        }
    }
}

int EffectiveCategory(const std::vector<RawDefinition>& defs, int index) {
    for (int d = index; d >= 0; d = defs[d].parentIndex) {
        if (defs[d].categoryIndex >= 0) {
            return defs[d].categoryIndex;
        }
    }
    return -1;
}

// An attribute keeps one type along a definition's inheritance and against its category, so that a
// typed read never finds a different type depending on where the value happens to be set.
void CheckAttributeTypes(const std::vector<RawDefinition>& defs, const std::vector<RawCategory>& categories,
                         Reporter& reporter) {
    for (size_t i = 0; i < defs.size(); ++i) {
        const RawDefinition& def = defs[i];
        const int category = EffectiveCategory(defs, static_cast<int>(i));
        for (const auto& [name, value] : def.attributes) {
            const AttributeType own = TypeOf(value);
            const std::string at = def.pointer + "/attributes/" + reflect::PointerSegment(name);
            bool foundInAncestor = false;
            for (int a = def.parentIndex; a >= 0 && !foundInAncestor; a = defs[a].parentIndex) {
                auto it = defs[a].attributes.find(name);
                if (it == defs[a].attributes.end()) {
                    continue;
                }
                foundInAncestor = true;
                if (TypeOf(it->second) != own) {
                    reporter.Add(at, "wrong attribute type: " + std::string(TypePhrase(own)) + " here but " +
                                         std::string(TypePhrase(TypeOf(it->second))) +
                                         " in parent definition " + Quoted(defs[a].name) +
                                         "; use one type for " + Quoted(name));
                }
            }
            if (!foundInAncestor && category >= 0) {
                auto it = categories[category].attributes.find(name);
                if (it != categories[category].attributes.end() && TypeOf(it->second) != own) {
                    reporter.Add(at, "wrong attribute type: " + std::string(TypePhrase(own)) + " here but " +
                                         std::string(TypePhrase(TypeOf(it->second))) + " in category " +
                                         Quoted(categories[category].name) + "; use one type for " +
                                         Quoted(name));
                }
            }
        }
    }
}

}  // namespace

// --- 4. Building -------------------------------------------------------------------------------------

ItemDatabaseLoad ParseItemDatabase(std::string_view text, std::string_view fileName) {
    ItemDatabaseLoad result;
    Reporter reporter(fileName, result.errors);

    json root;
    try {
        DuplicateKeyWatcher watcher(reporter);
        root = json::parse(text.begin(), text.end(), std::ref(watcher));
    } catch (const json::parse_error& e) {
        result.errors.clear();  // keys seen before the syntax error say nothing useful
        result.errors.push_back(std::string(fileName) + ":" + LineColumn(text, e.byte) + ": " +
                                ParserMessage(e));
        return result;
    }
    if (!root.is_object()) {
        reporter.Add("", "expected an object with categories, definitions and currencies, found " +
                             reflect::detail::JsonTypeName(root));
        return result;
    }
    CheckFields(root, "", {"categories", "definitions", "currencies"},
                "categories, definitions or currencies", reporter);

    std::vector<RawCategory> categories;
    ForEachEntry(root, "categories", reporter, [&](const json& entry, const std::string& pointer) {
        CheckFields(entry, pointer, {"name", "attributes"}, "name or attributes", reporter);
        RawCategory raw{pointer, ReadString(entry, "name", pointer, true, reporter).value_or(""),
                        ReadAttributes(entry, pointer, reporter)};
        if (!raw.name.empty()) {
            categories.push_back(std::move(raw));
        }
    });

    std::vector<RawDefinition> defs;
    ForEachEntry(root, "definitions", reporter, [&](const json& entry, const std::string& pointer) {
        CheckFields(entry, pointer, {"name", "category", "parent", "unique", "attributes"},
                    "name, category, parent, unique or attributes", reporter);
        RawDefinition raw;
        raw.pointer = pointer;
        raw.name = ReadString(entry, "name", pointer, true, reporter).value_or("");
        raw.category = ReadString(entry, "category", pointer, false, reporter);
        raw.parent = ReadString(entry, "parent", pointer, false, reporter);
        if (auto it = entry.find("unique"); it != entry.end()) {
            if (it->is_boolean()) {
                raw.unique = it->get<bool>();
            } else {
                reporter.Add(pointer + "/unique",
                             "expected a bool, found " + reflect::detail::JsonTypeName(*it));
            }
        }
        raw.attributes = ReadAttributes(entry, pointer, reporter);
        if (!raw.name.empty()) {
            defs.push_back(std::move(raw));
        }
    });

    std::vector<RawCurrency> currencies;
    ForEachEntry(root, "currencies", reporter, [&](const json& entry, const std::string& pointer) {
        CheckFields(entry, pointer, {"name"}, "name", reporter);
        if (auto name = ReadString(entry, "name", pointer, true, reporter)) {
            currencies.push_back({pointer, *name});
        }
    });

    const auto categoryIndex = IndexNames(categories, "category", reporter);
    const auto definitionIndex = IndexNames(defs, "definition", reporter);
    IndexNames(currencies, "currency", reporter);

    for (RawDefinition& def : defs) {
        if (def.category) {
            if (auto it = categoryIndex.find(*def.category); it != categoryIndex.end()) {
                def.categoryIndex = it->second;
            } else {
                reporter.Add(def.pointer + "/category", "unknown category " + Quoted(*def.category) +
                                                            "; add it to /categories or fix the name");
            }
        }
        if (def.parent) {
            if (auto it = definitionIndex.find(*def.parent); it != definitionIndex.end()) {
                def.parentIndex = it->second;
            } else {
                reporter.Add(def.pointer + "/parent", "unknown parent definition " + Quoted(*def.parent) +
                                                          "; add it to /definitions or fix the name");
            }
        }
    }
    FindCycles(defs, reporter);
    if (reporter.Count() > 0) {
        return result;  // the type checks walk the inheritance, which must be sound first
    }
    CheckAttributeTypes(defs, categories, reporter);
    if (reporter.Count() > 0) {
        return result;
    }

    auto database = std::make_shared<ItemDatabase>();
    std::vector<ItemCategory*> builtCategories;
    for (RawCategory& raw : categories) {
        ItemCategory& c = database->AddCategory(raw.name);
        c.attributes = std::move(raw.attributes);
        builtCategories.push_back(&c);
    }
    std::vector<ItemDefinition*> builtDefinitions;
    for (RawDefinition& raw : defs) {
        ItemDefinition& d = database->AddDefinition(raw.name);
        d.unique = raw.unique;
        d.attributes = std::move(raw.attributes);
        builtDefinitions.push_back(&d);
    }
    for (size_t i = 0; i < defs.size(); ++i) {
        const int parent = defs[i].parentIndex;
        builtDefinitions[i]->parent = parent >= 0 ? builtDefinitions[parent] : nullptr;
        const int category = EffectiveCategory(defs, static_cast<int>(i));
        builtDefinitions[i]->category = category >= 0 ? builtCategories[category] : nullptr;
    }
    for (const RawCurrency& raw : currencies) {
        database->AddCurrency(raw.name);
    }
    result.database = std::move(database);
    return result;
}

ItemDatabaseLoad LoadItemDatabaseFile(const std::string& path) {
    const std::optional<std::string> text = reflect::ReadTextFile(path);
    if (!text) {
        ItemDatabaseLoad result;
        result.errors.push_back(path + ": cannot open the file; check the path");
        return result;
    }
    return ParseItemDatabase(*text, path);
}

}  // namespace sorvi::inventory
