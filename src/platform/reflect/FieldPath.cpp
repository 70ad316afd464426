/*
 * Turns the text of a path into steps and walks those steps through nested kinds and values.
 * ParsePathSteps produces the steps, KindAt follows them through kinds alone, and ValueAt follows
 * them through a live value as well, so only the latter can check an index against the element
 * count. Failures are reported through a problem string that is written only when something fails.
 * An empty path is valid and leads back to the starting kind or value.
 */
#include "platform/reflect/FieldPath.h"

#include <charconv>

#include "platform/reflect/CompositeKinds.h"

namespace sorvi::reflect {

namespace {
bool IsNameChar(char c) {
    return c != '.' && c != '[' && c != ']';
}

const RecordFields::Member* FindMember(const FieldKind& kind, const std::string& name) {
    const auto* record = dynamic_cast<const RecordFields*>(&kind);
    if (record == nullptr) {
        return nullptr;
    }
    for (const RecordFields::Member& m : record->Members()) {
        if (m.name == name) {
            return &m;
        }
    }
    return nullptr;
}

// Builds the tail of an error message, such as "; it has: x, y" for members x and y. It stays
// empty for a kind that is not a record or has no members, so it can be appended unconditionally.
std::string MemberList(const FieldKind& kind) {
    std::string out;
    if (const auto* record = dynamic_cast<const RecordFields*>(&kind)) {
        for (const RecordFields::Member& m : record->Members()) {
            out += (out.empty() ? "; it has: " : ", ") + m.name;
        }
    }
    return out;
}
}  // namespace

// For ".items[2].count" this gives the steps member "items", index 2, member "count". On failure,
// steps still holds those read before the bad one.
bool ParsePathSteps(std::string_view text, std::vector<PathStep>& steps, std::string& problem) {
    steps.clear();
    size_t i = 0;
    while (i < text.size()) {
        PathStep step;
        if (text[i] == '.') {
            const size_t start = ++i;
            while (i < text.size() && IsNameChar(text[i])) {
                ++i;
            }
            // An empty name must be refused here, because the other functions take a step with an
            // empty member to be an index.
            if (i == start) {
                problem = "a member name is missing after '.'";
                return false;
            }
            step.member = std::string(text.substr(start, i - start));
        } else if (text[i] == '[') {
            const size_t close = text.find(']', i);
            const std::string_view digits =
                close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), step.index);
            // from_chars stops at the first character that is not a digit, so "[1x]" is caught by
            // the end check and a number too large by ec. A missing ']' leaves digits empty and is
            // refused here too, before close is used.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
                problem =
                    "expected an index of 0 or more in [...], found '" + std::string(text.substr(i)) + "'";
                return false;
            }
            i = close + 1;
        } else {
            problem = "expected '.member' or '[index]', found '" + std::string(text.substr(i)) + "'";
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

std::string PathText(const std::vector<PathStep>& steps) {
    std::string out;
    for (const PathStep& step : steps) {
        out += step.member.empty() ? "[" + std::to_string(step.index) + "]" : "." + step.member;
    }
    return out;
}

// No index is checked against a length: every element of a list shares one kind, so "[0]" and
// "[99]" give the same result.
const FieldKind* KindAt(const FieldKind& kind, const std::vector<PathStep>& steps, std::string& problem) {
    const FieldKind* at = &kind;
    for (const PathStep& step : steps) {
        if (step.member.empty()) {
            if (at->ElementKind() == nullptr) {
                problem = "a " + at->Name() + " has no elements to index";
                return nullptr;
            }
            at = at->ElementKind();
        } else {
            const RecordFields::Member* m = FindMember(*at, step.member);
            if (m == nullptr) {
                problem = dynamic_cast<const RecordFields*>(at) != nullptr
                              ? at->Name() + " has no member '" + step.member + "'" + MemberList(*at)
                              : "a " + at->Name() + " has no members";
                return nullptr;
            }
            at = m->kind;
        }
    }
    return at;
}

void* ValueAt(const FieldKind& kind, void* value, const std::vector<PathStep>& steps, std::string& problem) {
    const FieldKind* at = &kind;
    for (const PathStep& step : steps) {
        if (step.member.empty()) {
            if (at->ElementKind() == nullptr) {
                problem = "a " + at->Name() + " has no elements to index";
                return nullptr;
            }
            const size_t count = at->ElementCount(value);
            if (step.index >= count) {
                problem = "index " + std::to_string(step.index) + " is past the end (" +
                          std::to_string(count) + " element" + (count == 1 ? "" : "s") + ")";
                return nullptr;
            }
            // The value must move before the kind does, since ElementAt has to be called on the
            // kind of the container, not of its element.
            value = at->ElementAt(value, step.index);
            at = at->ElementKind();
        } else {
            const RecordFields::Member* m = FindMember(*at, step.member);
            if (m == nullptr) {
                problem = at->Name() + " has no member '" + step.member + "'";
                return nullptr;
            }
            value = m->access(value);
            at = m->kind;
        }
    }
    return value;
}

}  // namespace sorvi::reflect
