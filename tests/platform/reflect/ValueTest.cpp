/*
 * Runs a table of value pairs through Compare and checks both the verdict and whether the two can
 * be compared at all. Operators are written as text and parsed first.
 */
#include <gtest/gtest.h>

#include "platform/reflect/Value.h"

namespace sorvi::reflect {
namespace {

struct CompareCase {
    Value seen;
    const char* op;
    Value expected;
    double tolerance;
    std::optional<bool> result;  // nullopt: not comparable
};

Value Vec(double x, double y, double z) {
    return Value::List({Value::Float(x), Value::Float(y), Value::Float(z)});
}

TEST(ValueTest, ComparisonsFollowTypeAndTolerance) {
    // The tolerance applies to floats, also inside lists: 0.1 + 0.2 misses 0.3 by a rounding error
    // and passes at 1e-4, while 1.001 is 0.001 from 1 and fails. Lists of different length are
    // unequal, not incomparable.
    const CompareCase cases[] = {
        {Value::Int(3), "==", Value::Int(3), 0, true},
        {Value::Int(3), "!=", Value::Int(4), 0, true},
        {Value::Int(3), "<", Value::Float(3.5), 0, true},
        {Value::Float(0.1 + 0.2), "==", Value::Float(0.3), 1e-4, true},
        {Value::Float(1.0), "==", Value::Float(1.001), 1e-4, false},
        {Value::Float(1.0), ">=", Value::Int(1), 0, true},
        {Vec(1, 2, 3), "==", Vec(1, 2, 3.00001), 1e-4, true},
        {Vec(1, 2, 3), "==", Vec(1, 2, 3.1), 1e-4, false},
        {Vec(1, 2, 3), "==", Value::List({Value::Int(1)}), 1e-4, false},
        {Value::String("a"), "==", Value::String("a"), 0, true},
        {Value::String("a"), "<", Value::String("b"), 0, std::nullopt},
        {Value::Bool(true), "==", Value::Int(1), 0, std::nullopt},
        {Value{}, "==", Value{}, 0, true},
    };
    for (const CompareCase& c : cases) {
        std::string why;
        // The parsed operator is dereferenced directly, so each row must use a valid one.
        EXPECT_EQ(Compare(c.seen, *ParseCompareOp(c.op), c.expected, c.tolerance, why), c.result)
            << c.seen.Text() << " " << c.op << " " << c.expected.Text();
    }
    EXPECT_FALSE(ParseCompareOp("=<").has_value());
}

}  // namespace
}  // namespace sorvi::reflect
