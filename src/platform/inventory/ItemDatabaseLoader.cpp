// Reading the item database file. Sections:
//   1. Reporting
//   2. Reading the three lists into raw entries (shape and attribute types)
//   3. Cross-checks: duplicate names, unknown references, inheritance cycles, attribute type conflicts
//   4. Building the database
#include "platform/inventory/ItemDatabaseLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "platform/reflect/JsonPointer.h"
#include "platform/reflect/TextFile.h"
#include "platform/runtime/FloatRange.h"

namespace sorvi::inventory {
namespace {

using reflect::Node;

// --- 1. Reporting ------------------------------------------------------------------------------------

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Passes problems on under one file name and counts those it added itself. The count, not the
// shared problem list, decides whether this read is refused, so problems already in the list from
// elsewhere do not matter. It refers to the list and must not outlive it.
class Reporter {
public:
    Reporter(std::string file, reflect::Problems& problems) : mFile(std::move(file)), mProblems(problems) {}
    void Add(const std::string& pointer, const std::string& problem,
             reflect::ProblemKind kind = reflect::ProblemKind::Value) {
        mProblems.Add(mFile, pointer, problem, kind);
        ++mCount;
    }
    size_t Count() const { return mCount; }

private:
    std::string mFile;
    reflect::Problems& mProblems;
    size_t mCount = 0;
};

// --- 2. Reading --------------------------------------------------------------------------------------

struct RawCategory {
    // Where the entry stands in the file, kept because the cross-checks run after reading and
    // still have to report a place.
    std::string pointer;
    std::string name;
    AttributeMap attributes;
};

// A definition as read. Category and parent stay plain names until all entries are in, so a
// definition may refer to one that comes later in the file.
struct RawDefinition {
    std::string pointer;
    std::string name;
    std::optional<std::string> category;
    std::optional<std::string> parent;
    bool unique = false;
    AttributeMap attributes;
    // Resolved by the cross-checks.
    int categoryIndex = -1;
    // Position in the vector of raw definitions, not a pointer; -1 means no parent, which is where
    // the walks up the inheritance stop.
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

// Reports each member whose name is not allowed, at that member. It does not stop the reading of
// the entry, so one load can list several problems.
void CheckFields(const Node& entry, const std::set<std::string>& allowed, std::string_view allowedText,
                 Reporter& reporter) {
    entry.ForEachMember([&](const std::string& key, const Node& value) {
        if (allowed.count(key) == 0) {
            reporter.Add(value.Pointer(), "unknown field" + Expected(allowedText));
        }
    });
}

// Gives the text only when it is a non-empty string. An absent field is reported only if
// `required`; a wrong type or an empty text is reported for optional fields too. The caller cannot
// tell these cases apart from the result, only the reporter's count shows whether something was
// wrong.
std::optional<std::string> ReadString(const Node& entry, const char* field, bool required,
                                      Reporter& reporter) {
    const std::optional<Node> value = entry.Find(field);
    if (!value) {
        if (required) {
            reporter.Add(entry.Pointer(), std::string("missing field \"") + field + "\"");
        }
        return std::nullopt;
    }
    if (!value->IsString()) {
        reporter.Add(value->Pointer(), "expected a string, found " + value->TypeName());
        return std::nullopt;
    }
    std::string text = value->AsString();
    if (text.empty()) {
        reporter.Add(value->Pointer(), "must not be empty");
        return std::nullopt;
    }
    return text;
}

// Compares with what TypeName gives for each type, so reading and naming a type use the same
// words. The match is exact, including case.
std::optional<AttributeType> ParseType(std::string_view word) {
    for (AttributeType t : {AttributeType::Int, AttributeType::Bool, AttributeType::Float,
                            AttributeType::String, AttributeType::Sprite}) {
        if (TypeName(t) == word) {
            return t;
        }
    }
    return std::nullopt;
}

// `at` names the attribute (the value's problems are reported there, not at its "value" member).
std::optional<AttributeValue> ReadValue(AttributeType type, const Node& value, const std::string& at,
                                        Reporter& reporter) {
    // Returns nullopt so that a case can report the mismatch and leave in one statement.
    auto wrong = [&] {
        reporter.Add(at, "expected " + std::string(TypePhrase(type)) + ", found " + value.TypeName());
        return std::nullopt;
    };
    switch (type) {
        case AttributeType::Int: {
            if (!value.IsInteger()) {
                return wrong();
            }
            // The value is read as 64 bits and then range-checked, because a plain cast would
            // change a number that does not fit. 2147483647 is accepted; 2147483648 is refused and
            // quoted in the message. When even 64 bits give no value, the message leaves the
            // number out.
            const std::optional<int64_t> v = value.AsInt64();
            if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
                reporter.Add(at, (v ? "the integer " + std::to_string(*v) : std::string("the integer")) +
                                     " is outside the 32-bit range");
                return std::nullopt;
            }
            return AttributeValue(static_cast<int32_t>(*v));
        }
        case AttributeType::Bool:
            if (!value.IsBool()) {
                return wrong();
            }
            return AttributeValue(value.AsBool());
        case AttributeType::Float: {
            if (!value.IsNumber()) {
                return wrong();
            }
            // A number that cannot be narrowed comes back empty and is refused here, rather than
            // stored as something else.
            const std::optional<float> v = runtime::NarrowToFloat(value.AsDouble());
            if (!v) {
                reporter.Add(at, "the number is outside the range of a 32-bit float");
                return std::nullopt;
            }
            return AttributeValue(*v);
        }
        case AttributeType::String:
            if (!value.IsString()) {
                return wrong();
            }
            return AttributeValue(value.AsString());
        case AttributeType::Sprite:
            if (!value.IsString()) {
                return wrong();
            }
            // Only sprites refuse an empty text; for a string attribute it is a valid value.
            if (value.AsString().empty()) {
                reporter.Add(at, "a sprite name must not be empty");
                return std::nullopt;
            }
            return AttributeValue(SpriteName{value.AsString()});
    }
    return std::nullopt;
}

// "attributes": { "<name>": { "type": "int", "value": 50 }, ... }
AttributeMap ReadAttributes(const Node& entry, Reporter& reporter) {
    // Filled with the attributes that read without a problem. One that fails is reported and left
    // out while the others are still read; the incomplete map never reaches a database, since any
    // report refuses the whole file.
    AttributeMap out;
    const std::optional<Node> list = entry.Find("attributes");
    // The field is optional: without it the entry simply has no attributes of its own.
    if (!list) {
        return out;
    }
    if (!list->IsObject()) {
        reporter.Add(list->Pointer(), "expected an object of attributes, found " + list->TypeName());
        return out;
    }
    list->ForEachMember([&](const std::string& name, const Node& attribute) {
        const std::string at = attribute.Pointer();
        if (name.empty()) {
            reporter.Add(at, "an attribute name must not be empty");
            return;
        }
        if (!attribute.IsObject()) {
            reporter.Add(at, "expected an object with \"type\" and \"value\", found " + attribute.TypeName());
            return;
        }
        CheckFields(attribute, {"type", "value"}, "type and value", reporter);
        const std::optional<Node> type = attribute.Find("type");
        const std::optional<Node> value = attribute.Find("value");
        if (!type || !value) {
            // With both fields absent only "type" is reported, as the value cannot be judged
            // without it.
            reporter.Add(at, !type ? "missing field \"type\"" : "missing field \"value\"");
            return;
        }
        // A type that is not a string takes the same path as an unknown word; the message then
        // names the kind of value found instead of quoting it.
        const std::optional<AttributeType> parsed =
            type->IsString() ? ParseType(type->AsString()) : std::nullopt;
        if (!parsed) {
            reporter.Add(type->Pointer(),
                         "unknown attribute type " +
                             (type->IsString() ? Quoted(type->AsString()) : type->TypeName()) +
                             "; use int, bool, float, string or sprite");
            return;
        }
        if (auto v = ReadValue(*parsed, *value, at, reporter)) {
            out.emplace(name, std::move(*v));
        }
    });
    return out;
}

// Calls `read(entry)` for each object of the list `key` of the top-level object.
template <class Fn>
void ForEachEntry(const Node& root, const char* key, Reporter& reporter, Fn read) {
    const std::optional<Node> list = root.Find(key);
    // A list that is absent counts as empty, so the file {} gives a valid database with nothing in
    // it.
    if (!list) {
        return;
    }
    if (!list->IsArray()) {
        reporter.Add(list->Pointer(), "expected an array, found " + list->TypeName());
        return;
    }
    for (size_t i = 0; i < list->Size(); ++i) {
        const Node entry = list->At(i);
        if (!entry.IsObject()) {
            reporter.Add(entry.Pointer(), "expected an object, found " + entry.TypeName());
            // Goes on with the next entry so that the problems of the whole list come out in one
            // load.
            continue;
        }
        read(entry);
    }
}

// --- 3. Cross-checks ---------------------------------------------------------------------------------

// Reports repeated names; returns name -> index of the first entry.
template <class Raw>
std::map<std::string, int, std::less<>> IndexNames(const std::vector<Raw>& entries, std::string_view kind,
                                                   Reporter& reporter) {
    std::map<std::string, int, std::less<>> index;
    for (size_t i = 0; i < entries.size(); ++i) {
        // emplace leaves an existing entry alone, so on a repeat `it` points to the first holder
        // of the name. For the names a, b, a the index is a to 0 and b to 1, and entry 2 is
        // reported with the place of entry 0.
        auto [it, added] = index.emplace(entries[i].name, static_cast<int>(i));
        if (!added) {
            reporter.Add(entries[i].pointer + "/name", "duplicate " + std::string(kind) + " name " +
                                                           Quoted(entries[i].name) + " (first at " +
                                                           entries[it->second].pointer + "); rename one");
        }
    }
    return index;
}

// Follows the parent links from each definition in turn. A definition has at most one parent, so
// each walk is a single line that ends at a root, at ground covered by an earlier walk, or on
// itself. The states keep a definition from being walked twice. Needs parentIndex to be resolved
// already.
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
        // Meeting a definition of this same walk closes a cycle. Meeting a finished one does not:
        // any cycle beyond it was reported by the walk that finished it.
        if (cur >= 0 && state[cur] == kOnPath) {
            // The walk may have entered the cycle from outside, and those leading definitions are
            // not part of it. With parents 0 to 2, 2 to 1 and 1 to 2, the walk from 0 is 0, 2, 1
            // and comes back to 2, so the members are 2, 1.
            const auto first = std::find(path.begin(), path.end(), cur);
            std::vector<int> members(first, path.end());
            // Reported once, at the member that comes first in the file, walking from there.
            const auto lowest = std::min_element(members.begin(), members.end());
            // Rotating, unlike sorting, keeps each member followed by its parent. The members 2, 1
            // become 1, 2, and the chain reads 1 -> 2 -> 1 with the names in place of the numbers.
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
        // Must happen before the next walk starts. Left as kOnPath, a shared parent would look
        // like a cycle: with 0 as the parent of 1, the walk from 1 would stop at 0 and report one.
        for (int p : path) {
            state[p] = kDone;
        }
    }
}

// The definition's own category wins, otherwise that of the nearest ancestor that has one; -1 when
// none does. The loop ends only at a definition without a parent, so it must not be called before
// FindCycles has found the inheritance free of cycles.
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
            // The name becomes one segment of a JSON pointer, where characters such as "/" need
            // escaping or the pointer would lead elsewhere.
            const std::string at = def.pointer + "/attributes/" + reflect::PointerSegment(name);
            bool foundInAncestor = false;
            // Looks for the nearest ancestor that sets the attribute and compares with that one
            // only. This covers the line above it as well, since that ancestor is compared with
            // its own nearest in its turn. If A sets an int, its child B sets nothing and B's
            // child C sets a float, C is reported against A.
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

std::shared_ptr<const ItemDatabase> ReadItemDatabase(const Node& root, const std::string& file,
                                                     reflect::Problems& problems) {
    // A fresh reporter for each call, so its count starts at 0 and covers this read alone.
    Reporter reporter(file, problems);
    if (!root.IsObject()) {
        // The empty pointer stands for the whole document. Nothing can be looked up in a root that
        // is not an object, so this is the one problem that ends the read at once.
        reporter.Add(
            "", "expected an object with categories, definitions and currencies, found " + root.TypeName());
        return nullptr;
    }
    CheckFields(root, {"categories", "definitions", "currencies"}, "categories, definitions or currencies",
                reporter);

    std::vector<RawCategory> categories;
    ForEachEntry(root, "categories", reporter, [&](const Node& entry) {
        CheckFields(entry, {"name", "attributes"}, "name or attributes", reporter);
        // Braces evaluate their items from left to right, so problems with the name are reported
        // before those with the attributes.
        RawCategory raw{entry.Pointer(), ReadString(entry, "name", true, reporter).value_or(""),
                        ReadAttributes(entry, reporter)};
        // An entry without a usable name has been reported already. It is dropped here, or several
        // of them would also be reported as duplicates of an empty name.
        if (!raw.name.empty()) {
            categories.push_back(std::move(raw));
        }
    });

    std::vector<RawDefinition> defs;
    ForEachEntry(root, "definitions", reporter, [&](const Node& entry) {
        CheckFields(entry, {"name", "category", "parent", "unique", "attributes"},
                    "name, category, parent, unique or attributes", reporter);
        RawDefinition raw;
        raw.pointer = entry.Pointer();
        raw.name = ReadString(entry, "name", true, reporter).value_or("");
        raw.category = ReadString(entry, "category", false, reporter);
        raw.parent = ReadString(entry, "parent", false, reporter);
        // Stays false when the field is absent; only a value of another type is a problem.
        if (const std::optional<Node> unique = entry.Find("unique")) {
            if (unique->IsBool()) {
                raw.unique = unique->AsBool();
            } else {
                reporter.Add(unique->Pointer(), "expected a bool, found " + unique->TypeName());
            }
        }
        raw.attributes = ReadAttributes(entry, reporter);
        if (!raw.name.empty()) {
            defs.push_back(std::move(raw));
        }
    });

    std::vector<RawCurrency> currencies;
    ForEachEntry(root, "currencies", reporter, [&](const Node& entry) {
        CheckFields(entry, {"name"}, "name", reporter);
        if (auto name = ReadString(entry, "name", true, reporter)) {
            currencies.push_back({entry.Pointer(), *name});
        }
    });

    // The indexes give positions in these vectors, so from here on no entry may be added, removed
    // or reordered.
    const auto categoryIndex = IndexNames(categories, "category", reporter);
    const auto definitionIndex = IndexNames(defs, "definition", reporter);
    // Nothing refers to currencies by index, so only the duplicate report is wanted.
    IndexNames(currencies, "currency", reporter);

    for (RawDefinition& def : defs) {
        if (def.category) {
            if (auto it = categoryIndex.find(*def.category); it != categoryIndex.end()) {
                def.categoryIndex = it->second;
            } else {
                // categoryIndex stays -1, so the remaining checks treat the definition as having
                // no category of its own and can still run.
                reporter.Add(def.pointer + "/category", "unknown category " + Quoted(*def.category) +
                                                            "; add it to /categories or fix the name");
            }
        }
        if (def.parent) {
            // A definition that names itself is found here like any other and gets its own index.
            // FindCycles then reports it as a cycle of one.
            if (auto it = definitionIndex.find(*def.parent); it != definitionIndex.end()) {
                def.parentIndex = it->second;
            } else {
                reporter.Add(def.pointer + "/parent", "unknown parent definition " + Quoted(*def.parent) +
                                                          "; add it to /definitions or fix the name");
            }
        }
    }
    // Runs even after earlier problems, so cycles appear in the same list as unknown names and
    // duplicates. An unknown parent was left at -1 and just ends the walk.
    FindCycles(defs, reporter);
    // Any problem so far ends the read, not only a cycle. Type conflicts are therefore listed only
    // once everything before them is in order.
    if (reporter.Count() > 0) {
        return nullptr;  // the type checks walk the inheritance, which must be sound first
    }
    CheckAttributeTypes(defs, categories, reporter);
    if (reporter.Count() > 0) {
        return nullptr;
    }

    // All checks have passed, so nothing from here on reports a problem. The database is filled
    // through a non-const pointer and becomes read-only for callers on return.
    auto database = std::make_shared<ItemDatabase>();
    std::vector<ItemCategory*> builtCategories;
    for (RawCategory& raw : categories) {
        ItemCategory& c = database->AddCategory(raw.name);
        c.attributes = std::move(raw.attributes);
        // Entry i here belongs to raw category i, so the indexes found by the cross-checks can be
        // used directly. The pointers stay valid as more are added because the database holds each
        // category in its own allocation.
        builtCategories.push_back(&c);
    }
    std::vector<ItemDefinition*> builtDefinitions;
    for (RawDefinition& raw : defs) {
        ItemDefinition& d = database->AddDefinition(raw.name);
        d.unique = raw.unique;
        // Only the attributes are moved out; the next loop still needs the parent and category
        // indexes of the raw entries.
        d.attributes = std::move(raw.attributes);
        builtDefinitions.push_back(&d);
    }
    // Links are set in a second pass because a parent may come later in the file: definition 0
    // with parentIndex 1 needs builtDefinitions[1] to exist.
    for (size_t i = 0; i < defs.size(); ++i) {
        const int parent = defs[i].parentIndex;
        builtDefinitions[i]->parent = parent >= 0 ? builtDefinitions[parent] : nullptr;
        // The inherited category is stored in the definition itself, so a reader need not walk the
        // parents for it. A definition without a category whose parent is in category 2 gets
        // category 2.
        const int category = EffectiveCategory(defs, static_cast<int>(i));
        builtDefinitions[i]->category = category >= 0 ? builtCategories[category] : nullptr;
    }
    for (const RawCurrency& raw : currencies) {
        database->AddCurrency(raw.name);
    }
    return database;
}

ItemDatabaseLoad ParseItemDatabase(std::string_view text, std::string_view fileName) {
    ItemDatabaseLoad result;
    reflect::Problems problems;
    const std::string file(fileName);
    // Text that does not parse skips the build, which leaves the database null and the reasons in
    // `problems`. Both kinds of failure thus reach the caller in the same form.
    if (auto doc = reflect::Document::Parse(text, file, problems)) {
        result.database = ReadItemDatabase(doc->Root(), file, problems);
    }
    result.errors = problems.Lines();
    return result;
}

ItemDatabaseLoad LoadItemDatabaseFile(const std::string& path) {
    const std::optional<std::string> text = reflect::ReadTextFile(path);
    if (!text) {
        // A file that cannot be read gives a null database and one error line, so callers handle
        // it just like a refused file.
        ItemDatabaseLoad result;
        result.errors.push_back(path + ": cannot open the file; check the path");
        return result;
    }
    return ParseItemDatabase(*text, path);
}

}  // namespace sorvi::inventory
