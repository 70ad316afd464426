/*
 * Checks the bounds checks shared by indexed calls: an index inside the list gives the element's
 * address or true, one outside gives null or false and a single error line. A parameterised test
 * runs the edges of a three-element table, and a plain test covers the empty list, the appended
 * hint and the bare problem text.
 */
#include "platform/runtime/CheckedIndex.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/ErrorLines.h"

namespace sorvi::runtime {
namespace {

struct IndexCase {
    const char* name;
    int64_t index;
    bool inside;
};

// The plain test further down uses another suite name, since GoogleTest does not allow TEST and
// TEST_P to share one.
class CheckedIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(CheckedIndex, ReadsInsideAndRefusesOutsideWithOneLine) {
    Log log;
    sorvi::testing::ErrorLines errors{log};
    std::vector<int> table = {10, 20, 30};
    const int* entry = CheckedAt(log, "Stats (Hub): GetData", "D_ATK", table, GetParam().index);
    if (GetParam().inside) {
        ASSERT_NE(entry, nullptr);
        // The cast to size_t is made only for an index known to be inside, so a negative one is
        // never wrapped.
        EXPECT_EQ(entry, &table[static_cast<size_t>(GetParam().index)]) << "the element itself, not a copy";
        errors.ExpectNone();
    } else {
        EXPECT_EQ(entry, nullptr);
        errors.Expect({"Stats (Hub): GetData ignored: index " + std::to_string(GetParam().index) +
                       " is outside D_ATK (length 3)"});
    }
}

// The extremes catch narrowing: cut to 32 bits, the lowest int64_t would become 0 and pass as the
// first element.
INSTANTIATE_TEST_SUITE_P(Cases, CheckedIndex,
                         ::testing::Values(IndexCase{"First", 0, true}, IndexCase{"Last", 2, true},
                                           IndexCase{"Length", 3, false}, IndexCase{"Negative", -1, false},
                                           IndexCase{"Lowest", std::numeric_limits<int64_t>::min(), false},
                                           IndexCase{"Highest", std::numeric_limits<int64_t>::max(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckedIndexLine, AnEmptyListRefusesEveryIndexAndAFixIsAppended) {
    Log log;
    sorvi::testing::ErrorLines errors{log};
    const std::vector<float> none;
    EXPECT_EQ(CheckedAt(log, "Line", "positions", none, 0), nullptr);
    // CheckIndex takes a length instead of a list. The hint follows the problem after a semicolon,
    // and an accepted index logs nothing, so two lines remain from three calls.
    EXPECT_FALSE(CheckIndex(log, "Line: SetPosition(4)", "positions", 4, 2, "set the count first"));
    EXPECT_TRUE(CheckIndex(log, "Line: SetPosition(1)", "positions", 1, 2, "set the count first"));
    errors.Expect(
        {"Line ignored: index 0 is outside positions (length 0)",
         "Line: SetPosition(4) ignored: index 4 is outside positions (length 2); set the count first"});
    EXPECT_EQ(IndexProblem("Skill", 7, 2), "index 7 is outside Skill (length 2)");
}

}  // namespace
}  // namespace sorvi::runtime
