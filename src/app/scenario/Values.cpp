#include "app/scenario/Values.h"

#include "platform/reflect/Node.h"
#include "platform/reflect/ReadContext.h"

namespace sorvi::app {

namespace {
// Whether lists and objects nest at most kMaxNesting levels below `node` (which is at `depth`).
bool WithinNesting(const reflect::Node& node, int depth) {
    if (!node.IsArray() && !node.IsObject()) {
        return true;
    }
    if (depth >= reflect::kMaxNesting) {
        return false;
    }
    bool within = true;
    if (node.IsArray()) {
        for (size_t i = 0; within && i < node.Size(); ++i) {
            within = WithinNesting(node.At(i), depth + 1);
        }
    } else {
        node.ForEachMember([&](const std::string&, const reflect::Node& child) {
            within = within && WithinNesting(child, depth + 1);
        });
    }
    return within;
}
}  // namespace

std::optional<std::string> ValueJson(const std::string& text, std::string& problem) {
    if (text.empty()) {
        problem = "a value is missing";
        return std::nullopt;
    }
    std::string json = text;
    if (json.size() >= 2 && json.front() == '(' && json.back() == ')') {
        json.front() = '[';
        json.back() = ']';
    }
    reflect::Problems ignored;
    if (auto doc = reflect::Document::Parse(json, "value", ignored)) {
        if (!WithinNesting(doc->Root(), 0)) {
            problem =
                "the value is nested more than " + std::to_string(reflect::kMaxNesting) + " levels deep";
            return std::nullopt;
        }
        return json;
    }
    if (text.find_first_of(" \t\"\\[]{}(),") == std::string::npos) {
        return "\"" + text + "\"";
    }
    problem = "'" + text + "' is not a value (numbers, true/false, \"text\", [x, y, z])";
    return std::nullopt;
}

reflect::Value ValueFromJson(const std::string& json) {
    reflect::Problems ignored;
    auto doc = reflect::Document::Parse(json, "value", ignored);
    return doc ? reflect::ValueOf(doc->Root()) : reflect::Value{};
}

}  // namespace sorvi::app
