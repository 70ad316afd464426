/*
 * Tests paths such as "[1].Bonus" that lead to a value inside a reflected field. ParsePathSteps
 * turns the text into steps; KindAt follows them through the field's kind alone, which finds wrong
 * members without any value; ValueAt follows them through a live object and returns a pointer into
 * it, checking each index against the current size. The fixture takes the kinds of Holder's fields
 * from the registry and applies them to a Holder of its own. The last tests cover how these kinds
 * print records and read enumerations from JSON.
 */
#include <gtest/gtest.h>

#include "ReflectFixture.h"
#include "platform/reflect/FieldPath.h"
#include "platform/reflect/ReadContext.h"

namespace sorvi::reflect::testing {
namespace {

TEST(FieldPathTest, StepsParseOrNameWhatIsWrong) {
    struct Case {
        const char* text;
        const char* written;  // PathText of the steps, or null when refused
        const char* problem;
    };
    // Empty text is valid and means the field itself, with no steps. An accepted path is written
    // back exactly as it was given. Brackets must hold digits only, so "[1x]" is refused whole,
    // while in "[1]]" the first three characters form a step and only the stray "]" is reported.
    const Case cases[] = {
        {"", "", ""},
        {".Bonus", ".Bonus", ""},
        {"[3]", "[3]", ""},
        {"[0].Anchor[12].x", "[0].Anchor[12].x", ""},
        {".", nullptr, "a member name is missing after '.'"},
        {"[]", nullptr, "expected an index of 0 or more in [...], found '[]'"},
        {"[-1]", nullptr, "expected an index of 0 or more in [...], found '[-1]'"},
        {"[2", nullptr, "expected an index of 0 or more in [...], found '[2'"},
        {"[1x]", nullptr, "expected an index of 0 or more in [...], found '[1x]'"},
        {"x", nullptr, "expected '.member' or '[index]', found 'x'"},
        {"[1]]", nullptr, "expected '.member' or '[index]', found ']'"},
    };
    for (const Case& c : cases) {
        std::vector<PathStep> steps;
        std::string problem;
        const bool ok = ParsePathSteps(c.text, steps, problem);
        // A null in written marks a text that must be refused; the problem text is compared only
        // for those.
        EXPECT_EQ(ok, c.written != nullptr) << c.text;
        if (c.written != nullptr) {
            EXPECT_EQ(PathText(steps), c.written);
        } else {
            EXPECT_EQ(problem, c.problem) << c.text;
        }
    }
}

class FieldPathValueTest : public ReflectTest {
protected:
    // Both lookups are dereferenced unchecked, so the name must be a registered field of Holder.
    const FieldKind& Kind(const char* field) { return *registry.FindClass("Holder")->FindField(field)->kind; }
    std::vector<PathStep> Steps(const char* text) {
        std::vector<PathStep> steps;
        std::string problem;
        EXPECT_TRUE(ParsePathSteps(text, steps, problem)) << problem;
        return steps;
    }

    Holder holder;
};

TEST_F(FieldPathValueTest, KindsAreCheckedBeforeAnyValue) {
    struct Case {
        const char* field;
        const char* steps;
        const char* kind;  // the kind reached, or null
        const char* problem;
    };
    // An index is accepted here whatever its size: "[4].Bonus" resolves to int32 though no list
    // exists to hold five elements. What counts is the form, so a list needs an index before a
    // member, and a plain number allows neither.
    const Case cases[] = {
        {"Slots", "[4].Bonus", "int32", ""},
        {"Slots", "[0]", "Slot", ""},
        {"Range", "[1]", "float", ""},
        {"Slots", ".Bonus", nullptr, "a list of Slot has no members"},
        {"Slots", "[0].Colour", nullptr, "Slot has no member 'Colour'; it has: Category, Bonus, Anchor"},
        {"Count", "[0]", nullptr, "a int32 has no elements to index"},
        {"Slots", "[0].Bonus[1]", nullptr, "a int32 has no elements to index"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const FieldKind* kind = KindAt(Kind(c.field), Steps(c.steps), problem);
        if (c.kind != nullptr) {
            // Stops the test here on null, because the next line dereferences the kind.
            ASSERT_NE(kind, nullptr) << c.field << c.steps << ": " << problem;
            EXPECT_EQ(kind->Name(), c.kind);
        } else {
            EXPECT_EQ(kind, nullptr) << c.field << c.steps;
            EXPECT_EQ(problem, c.problem);
        }
    }
}

TEST_F(FieldPathValueTest, ValuesAreReachedAndIndicesCheckedAgainstTheValue) {
    holder.Slots = {{"Pedang", 3, nullptr}, {"Busur", 5, nullptr}};
    holder.Range = {0.5f, 2.0f};
    std::string problem;
    // The result is the address of the member inside holder.Slots, not of a copy, so it is valid
    // only while the vector keeps its storage.
    void* bonus = ValueAt(Kind("Slots"), &holder.Slots, Steps("[1].Bonus"), problem);
    ASSERT_EQ(bonus, &holder.Slots[1].Bonus);
    EXPECT_EQ(ValueAt(Kind("Range"), &holder.Range, Steps("[1]"), problem), &holder.Range[1]);

    // With two elements the valid indices are 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(ValueAt(Kind("Slots"), &holder.Slots, Steps("[2].Bonus"), problem), nullptr);
    EXPECT_EQ(problem, "index 2 is past the end (2 elements)");
    EXPECT_EQ(ValueAt(Kind("Range"), &holder.Range, Steps("[2]"), problem), nullptr);
    // After shrinking to one element, the index 1 that was reached above is past the end: the size
    // is read at each call. The message also switches to the singular "element".
    holder.Slots.resize(1);
    EXPECT_EQ(ValueAt(Kind("Slots"), &holder.Slots, Steps("[1]"), problem), nullptr);
    EXPECT_EQ(problem, "index 1 is past the end (1 element)");
}

TEST_F(FieldPathValueTest, RecordsShowTheirMemberNamesOnlyInTheNamedText) {
    holder.Slots = {{"Pedang", 3, nullptr}};
    const Value v = Kind("Slots").Get(&holder.Slots);
    // The outer brackets are the list of slots and the inner ones a record, with its members in
    // declared order. A null Anchor prints as none.
    EXPECT_EQ(v.Text(), "[[\"Pedang\", 3, none]]");
    EXPECT_EQ(v.NamedText(), "[{Category: \"Pedang\", Bonus: 3, Anchor: none}]");
    std::string why;
    // Compared as the list: names play no part.
    EXPECT_EQ(
        Compare(v, CompareOp::Equal,
                Value::List({Value::List({Value::String("Pedang"), Value::Int(3), Value{}})}), 0.0, why),
        true);
}

TEST_F(FieldPathValueTest, EnumerationsTakeNumbersOnlyWhereAllowed) {
    const FieldKind& curve = Kind("Curve");
    // Reads one JSON text into holder.Curve and returns the first problem line, or an empty string
    // on success. Problems and context are new for each call, so no error carries over, but
    // holder.Curve keeps its value and is inspected between calls. The text must be valid JSON, as
    // the document is used without a check.
    auto read = [&](const char* json, bool numbers) {
        Problems found;
        auto doc = Document::Parse(json, "v", found);
        ReadContext ctx(registry, "v", found);
        if (numbers) {
            ctx.AcceptEnumNumbers();
        }
        curve.Read(doc->Root(), &holder.Curve, ctx, {});
        return found.Empty() ? std::string() : found.Lines().front();
    };
    EXPECT_EQ(read("1", false), "v: (root): expected a Ease name (a string), found an integer");
    // No Ease name belongs to 7, yet with numbers allowed it is stored unchanged.
    EXPECT_EQ(read("7", true), "");
    EXPECT_EQ(static_cast<int>(holder.Curve), 7);
    EXPECT_EQ(curve.Get(&holder.Curve).Text(), "7") << "an unnamed value reads as its number";
    EXPECT_EQ(read("-3", true), "");
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, and it is refused
    // instead of wrapping round to 0.
    EXPECT_EQ(read("4294967296", true), "v: (root): the number does not fit a Ease");
    // Allowing numbers does not switch names off, and a named value reads back as its quoted name.
    EXPECT_EQ(read("\"OutQuad\"", true), "");
    EXPECT_EQ(curve.Get(&holder.Curve).Text(), "\"OutQuad\"");
    // A bool is not taken as 0 or 1, and with numbers allowed the message names both accepted
    // forms.
    EXPECT_EQ(read("true", true), "v: (root): expected a Ease name (a string) or number, found a bool");
}

}  // namespace
}  // namespace sorvi::reflect::testing
