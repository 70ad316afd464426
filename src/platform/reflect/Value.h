#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/Node.h"

namespace sorvi::reflect {

// A field's value as the scenario runner prints and compares it: a bool, an integer, a float, a string
// (also enumeration names and reference paths), a list (vectors, colours, arrays, records) or none.
struct Value {
    enum class Type { None, Bool, Int, Float, String, List };
    Type type = Type::None;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0.0;
    std::string text;
    std::vector<Value> items;
    std::vector<std::string> names;  // a record's member names, one per item (empty for other lists)

    static Value Bool(bool b);
    static Value Int(int64_t i);
    static Value Float(double f);
    static Value String(std::string s);
    static Value List(std::vector<Value> items);
    // A record: a list whose items are named (compared as the list).
    static Value Record(std::vector<std::string> names, std::vector<Value> items);

    // "true", "12", "0.35" (shortest float form), "\"text\"" quoted, "[1, 2.5, 0]", "none".
    std::string Text() const;
    // The same with records written by member name: "{damageValue: 20, isCritical: false}".
    std::string NamedText() const;
};

// The JSON value as a Value (objects become lists of their member values, in file order).
Value ValueOf(const Node& node);

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// "==", "!=", "<", "<=", ">", ">="; nullopt for anything else.
std::optional<CompareOp> ParseCompareOp(const std::string& text);
const char* CompareOpText(CompareOp op);

// Whether `seen OP expected` holds. Numbers compare as numbers (integers with floats too); floats and
// the elements of lists are equal when within `tolerance`. Bools, strings, lists and none support only
// == and !=. Returns nullopt with `why` set when the two cannot be compared.
std::optional<bool> Compare(const Value& seen, CompareOp op, const Value& expected, double tolerance,
                            std::string& why);

}  // namespace sorvi::reflect
