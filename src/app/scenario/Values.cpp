/*
 * Turns a value typed in a scenario line into JSON text and then into a reflected value. ValueJson
 * tries strict JSON first and falls back to a bare word as a string, so numbers, true, false and
 * null are never taken as words. ValueFromJson parses the accepted text again, because only the
 * text is passed on between the two steps.
 */
#include "app/scenario/Values.h"

#include "platform/reflect/Node.h"

namespace sorvi::app {

std::optional<std::string> ValueJson(const std::string& text, std::string& problem) {
    if (text.empty()) {
        problem = "a value is missing";
        return std::nullopt;
    }
    std::string json = text;
    // "(1, 2, 3)" becomes "[1, 2, 3]" here. The size check keeps a lone "(" from being treated as
    // a pair.
    if (json.size() >= 2 && json.front() == '(' && json.back() == ')') {
        json.front() = '[';
        json.back() = ']';
    }
    reflect::Problems found;
    if (reflect::Document::Parse(json, "value", found)) {
        return json;
    }
    // JSON that breaks a rule every data file keeps (nesting, a repeated key, a number's range).
    for (const reflect::Problem& p : found.Items()) {
        if (p.kind == reflect::ProblemKind::Syntax && p.hasPointer) {
            problem = "the value: " + p.message;
            return std::nullopt;
        }
    }
    // Quotes and backslashes are among the excluded characters, so the word needs no escaping for
    // them: sword becomes "sword" with its quotes, while (abc is refused.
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
