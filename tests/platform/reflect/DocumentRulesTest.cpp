// The rules every data file is parsed under, whatever reads it afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/Node.h"
#include "platform/reflect/Problems.h"

namespace sorvi::reflect {
namespace {

// Nested(2, "[", "]") gives "[[1]]". With close and inner empty it repeats open only, which the
// cases below use to build long pointers: Nested(3, "/0", "", "") gives "/0/0/0".
std::string Nested(int depth, const char* open, const char* close, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

struct RuleCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* label;
    std::string text;
    std::vector<std::string> lines;  // exact, in order
};

class DocumentRules : public ::testing::TestWithParam<RuleCase> {};

// A broken rule refuses the whole document, even where the text is well-formed JSON. Both lists
// are compared in full, so an extra or missing line fails as well.
TEST_P(DocumentRules, RefusesTheTextWithOneLinePerBrokenRule) {
    Problems problems;
    EXPECT_EQ(Document::Parse(GetParam().text, "f.json", problems), nullptr);
    EXPECT_EQ(problems.Lines(), GetParam().lines);
    EXPECT_EQ(problems.Count(), GetParam().lines.size());
}

// Number and depth problems give line and column, repeated keys only a pointer, in which "/"
// inside a key is written "~1". Depth is reported once, at the bracket opening level 65. Each
// "{"k": " is 6 characters, so 64 of them fill 384 columns and the 65th brace is at 385. In the
// last case the nested part starts at column 10 and the outer array is level 1, so level 65 opens
// at 10 + 63 = 73.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentRules,
    ::testing::Values(
        RuleCase{"RepeatedKey",
                 R"({"Colour": "Blue", "Colour": "White"})",
                 {"f.json: /Colour: the key \"Colour\" appears twice in one object; keep one"}},
        RuleCase{"EveryRepeatIsListed",
                 R"({"a": [{"x": 1, "x": 2}], "b": {"y/z": 1, "y/z": 2}})",
                 {"f.json: /a/0/x: the key \"x\" appears twice in one object; keep one",
                  "f.json: /b/y~1z: the key \"y/z\" appears twice in one object; keep one"}},
        RuleCase{"NumberBeyondADouble",
                 "{\"kind\": \"audioclip\",\n \"data\": {\"length\": 1e999}}",
                 {"f.json:2:21: /data/length: the number 1e999 is outside the range of a double"}},
        RuleCase{"NegativeNumberBeyondADoubleInAList",
                 R"({"a": [0, 1, -1e400]})",
                 {"f.json:1:14: /a/2: the number -1e400 is outside the range of a double"}},
        RuleCase{"IntegerTooLongForADouble",
                 std::string(400, '9'),
                 {"f.json:1:1: (root): the number " + std::string(400, '9') +
                  " is outside the range of a double"}},
        RuleCase{"ArraysTooDeep",
                 Nested(5000, "[", "]"),
                 {"f.json:1:65: " + Nested(64, "/0", "", "") + ": nested more than 64 levels deep"}},
        RuleCase{"ObjectsTooDeep",
                 Nested(65, "{\"k\": ", "}"),
                 {"f.json:1:385: " + Nested(64, "/k", "", "") + ": nested more than 64 levels deep"}},
        RuleCase{"BracketsInStringsDoNotCount",
                 "[\"[[[[\", " + Nested(65, "[", "]") + "]",
                 {"f.json:1:73: /1" + Nested(63, "/0", "", "") + ": nested more than 64 levels deep"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The other side of each limit: 64 levels pass where 65 fail, the numbers are the largest finite
// double and the smallest positive one, and a key may recur in separate objects.
TEST(DocumentRulesTest, SixtyFourLevelsAndLargeFiniteNumbersAreAccepted) {
    Problems problems;
    EXPECT_NE(Document::Parse(Nested(64, "[", "]"), "f.json", problems), nullptr);
    const auto doc =
        Document::Parse(R"({"big": 1.7976931348623157e308, "tiny": 4.9e-324, "same": [{"a": 1}, {"a": 2}]})",
                        "f.json", problems);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(problems.Empty()) << ::testing::PrintToString(problems.Lines());
    EXPECT_EQ(doc->Root().Find("big")->AsDouble(), 1.7976931348623157e308);
}

TEST(DocumentRulesTest, TextThatIsNotJsonNamesLineAndColumnOnly) {
    Problems problems;
    EXPECT_EQ(Document::Parse("{\"a\": 1,\n  }", "f.json", problems), nullptr);
    ASSERT_EQ(problems.Items().size(), 1u);
    const Problem& p = problems.Items()[0];
    EXPECT_EQ(p.kind, ProblemKind::Syntax);
    EXPECT_FALSE(p.hasPointer);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // parser's wording open.
    EXPECT_EQ(problems.Lines()[0].rfind("f.json:2:3: ", 0), 0u) << problems.Lines()[0];
    EXPECT_EQ(problems.Lines()[0].find("json.exception"), std::string::npos) << problems.Lines()[0];
}

// The unknown class counts as 1, and the scene that uses the broken template adds a line but no
// count. Empty looks at both sorts, so it is not the same as a Count of 0.
TEST(ProblemsTest, FollowOnNotesArePrintedButNotCounted) {
    Problems problems;
    problems.Add("c/templates/T.json", "/components/0/class", "unknown class 'Nope'");
    problems.Add("c/scenes/S.json", "/objects/0/template",
                 "template 'templates/T.json' has problems (reported for its own file)",
                 ProblemKind::FollowOn);
    EXPECT_EQ(problems.Count(), 1u);
    EXPECT_FALSE(problems.Empty());
    EXPECT_EQ(problems.Lines().size(), 2u);
    EXPECT_EQ(problems.Lines()[1],
              "c/scenes/S.json: /objects/0/template: template 'templates/T.json' has problems (reported for "
              "its own "
              "file)");
}

}  // namespace
}  // namespace sorvi::reflect
