/*
 * Builds tagged values, fills them from JSON nodes, prints them and compares them. The type tag
 * decides which member holds the content, and the readers here go by that tag, so the factory
 * functions set both together. ValueOf, both printing methods and Equal recurse through nested
 * lists. Compare is the entry point for checks: it sends == and != to Equal for any type, lets the
 * ordering operators through for numbers only, and keeps "cannot be compared" apart from "false"
 * with an empty optional.
 */
#include "platform/reflect/Value.h"

#include <cmath>

#include "platform/runtime/TextForm.h"

namespace sorvi::reflect {

Value Value::Bool(bool b) {
    Value v;
    v.type = Type::Bool;
    v.boolean = b;
    return v;
}

Value Value::Int(int64_t i) {
    Value v;
    v.type = Type::Int;
    v.integer = i;
    return v;
}

Value Value::Float(double f) {
    Value v;
    v.type = Type::Float;
    v.number = f;
    return v;
}

Value Value::String(std::string s) {
    Value v;
    v.type = Type::String;
    v.text = std::move(s);
    return v;
}

Value Value::List(std::vector<Value> items) {
    Value v;
    v.type = Type::List;
    v.items = std::move(items);
    return v;
}

Value Value::Record(std::vector<std::string> names, std::vector<Value> items) {
    // Goes through List so the type stays List. Equal does not look at names, so a record matches
    // a plain list with equal items in the same order.
    Value v = List(std::move(items));
    v.names = std::move(names);
    return v;
}

std::string Value::NamedText() const {
    if (type != Type::List) {
        return Text();
    }
    // Names are used only when there is one for each item; otherwise the list prints in brackets,
    // as does a record without members. Items print through NamedText too, so a record nested in a
    // plain list keeps its names.
    const bool record = !names.empty() && names.size() == items.size();
    std::string out = record ? "{" : "[";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "" : ", ";
        if (record) {
            out += names[i] + ": ";
        }
        out += items[i].NamedText();
    }
    return out + (record ? "}" : "]");
}

std::string Value::Text() const {
    switch (type) {
        case Type::None:
            return "none";
        case Type::Bool:
            return boolean ? "true" : "false";
        case Type::Int:
            return std::to_string(integer);
        case Type::Float:
            // Narrowed to float first: 0.35f widened to double is about 0.349999994, and narrowing
            // it back lets the shortest form come out as 0.35.
            return runtime::FloatText(static_cast<float>(number));
        case Type::String:
            return "\"" + text + "\"";
        case Type::List: {
            std::string out = "[";
            for (size_t i = 0; i < items.size(); ++i) {
                out += (i == 0 ? "" : ", ") + items[i].Text();
            }
            return out + "]";
        }
    }
    return "none";
}

Value ValueOf(const Node& node) {
    if (node.IsBool()) {
        return Value::Bool(node.AsBool());
    }
    if (node.IsInteger()) {
        // An integer for which AsInt64 gives nothing is kept as a double instead, which may round
        // it.
        if (auto i = node.AsInt64()) {
            return Value::Int(*i);
        }
        return Value::Float(node.AsDouble());
    }
    if (node.IsNumber()) {
        return Value::Float(node.AsDouble());
    }
    if (node.IsString()) {
        return Value::String(node.AsString());
    }
    if (node.IsArray()) {
        std::vector<Value> items;
        for (size_t i = 0; i < node.Size(); ++i) {
            items.push_back(ValueOf(node.At(i)));
        }
        return Value::List(std::move(items));
    }
    if (node.IsObject()) {
        std::vector<Value> items;
        // Member names are dropped, so order counts: {"y": 2, "x": 1} becomes [2, 1] and does not
        // equal the record {x: 1, y: 2}.
        node.ForEachMember([&](const std::string&, const Node& child) { items.push_back(ValueOf(child)); });
        return Value::List(std::move(items));
    }
    return Value{};
}

std::optional<CompareOp> ParseCompareOp(const std::string& text) {
    if (text == "==") {
        return CompareOp::Equal;
    }
    if (text == "!=") {
        return CompareOp::NotEqual;
    }
    if (text == "<") {
        return CompareOp::Less;
    }
    if (text == "<=") {
        return CompareOp::LessEqual;
    }
    if (text == ">") {
        return CompareOp::Greater;
    }
    if (text == ">=") {
        return CompareOp::GreaterEqual;
    }
    return std::nullopt;
}

const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
    }
    return "?";
}

namespace {
bool IsNumber(const Value& v) {
    return v.type == Value::Type::Int || v.type == Value::Type::Float;
}
double NumberOf(const Value& v) {
    return v.type == Value::Type::Int ? static_cast<double>(v.integer) : v.number;
}

// Equality for every type; nullopt when the types cannot be compared.
std::optional<bool> Equal(const Value& a, const Value& b, double tolerance) {
    if (IsNumber(a) && IsNumber(b)) {
        // Two integers compare exactly, without the tolerance; it applies once either side is a
        // float, so 2 and 2.05 are equal within 0.1.
        if (a.type == Value::Type::Int && b.type == Value::Type::Int) {
            return a.integer == b.integer;
        }
        return std::fabs(NumberOf(a) - NumberOf(b)) <= tolerance;
    }
    // Different types give no answer rather than false: a bool against 1, or none against a
    // string.
    if (a.type != b.type) {
        return std::nullopt;
    }
    switch (a.type) {
        case Value::Type::None:
            return true;
        case Value::Type::Bool:
            return a.boolean == b.boolean;
        case Value::Type::String:
            return a.text == b.text;
        case Value::Type::List: {
            if (a.items.size() != b.items.size()) {
                return false;
            }
            // The first pair that is unequal or not comparable decides: [1, "a"] against [2, 3] is
            // false, but against [1, 3] it has no answer.
            for (size_t i = 0; i < a.items.size(); ++i) {
                auto e = Equal(a.items[i], b.items[i], tolerance);
                if (!e) {
                    return std::nullopt;
                }
                if (!*e) {
                    return false;
                }
            }
            return true;
        }
        default:
            return std::nullopt;
    }
}
}  // namespace

std::optional<bool> Compare(const Value& seen, CompareOp op, const Value& expected, double tolerance,
                            std::string& why) {
    if (op == CompareOp::Equal || op == CompareOp::NotEqual) {
        auto eq = Equal(seen, expected, tolerance);
        if (!eq) {
            why = "cannot compare " + seen.Text() + " with " + expected.Text();
            return std::nullopt;
        }
        // Negated only after the check above, so != does not hold merely because the types differ.
        return op == CompareOp::Equal ? *eq : !*eq;
    }
    if (!IsNumber(seen) || !IsNumber(expected)) {
        why = std::string("'") + CompareOpText(op) + "' compares numbers only";
        return std::nullopt;
    }
    // Ordering ignores the tolerance: with 0.01, both 1.0 == 1.005 and 1.0 < 1.005 hold.
    const double a = NumberOf(seen);
    const double b = NumberOf(expected);
    switch (op) {
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            return a >= b;
        default:
            return std::nullopt;
    }
}

}  // namespace sorvi::reflect
