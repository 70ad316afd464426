/*
 * Reports problems under keys and checks which calls return true and write an error line. A key
 * stays silent from its first report until it is forgotten or everything is cleared. Every list of
 * expected lines covers just those written since the list before it, so a repeated line in a later
 * list proves that it was written again.
 */
#include "platform/runtime/ReportedProblems.h"

#include <gtest/gtest.h>

#include "common/ErrorLines.h"

namespace sorvi::runtime {
namespace {

TEST(ReportedProblems, EachProblemIsReportedOnceUntilItIsForgotten) {
    Log log;
    sorvi::testing::ErrorLines errors{log};
    ReportedProblems reported;
    EXPECT_TRUE(reported.Report(log, "no agent", "A: cannot chase: no agent"));
    // The key alone decides: this text is new, but its key has been reported, so nothing is
    // written.
    EXPECT_FALSE(reported.Report(log, "no agent", "A: cannot chase: no agent (again)"));
    EXPECT_TRUE(reported.Report(log, "no manager", "A: cannot attack: no manager")) << "another problem";
    errors.Expect({"A: cannot chase: no agent", "A: cannot attack: no manager"});

    reported.Forget("no agent");
    EXPECT_FALSE(reported.Has("no agent"));
    EXPECT_TRUE(reported.Has("no manager")) << "forgetting one keeps the others";
    EXPECT_TRUE(reported.Report(log, "no agent", "A: cannot chase: no agent"));
    EXPECT_FALSE(reported.Report(log, "no manager", "A: cannot attack: no manager"));
    errors.Expect({"A: cannot chase: no agent"});

    reported.Clear();
    EXPECT_TRUE(reported.Report(log, "no manager", "A: cannot attack: no manager"));
    errors.Expect({"A: cannot attack: no manager"});
}

TEST(ReportedProblems, TheLineIsItsOwnKeyWhenNoneIsGiven) {
    Log log;
    sorvi::testing::ErrorLines errors{log};
    ReportedProblems reported;
    EXPECT_TRUE(reported.Report(log, "mass -1 must be above 0"));
    EXPECT_FALSE(reported.Report(log, "mass -1 must be above 0"));
    // Without a key, a changed number in the text makes a new problem, so -1 and -2 are both
    // written.
    EXPECT_TRUE(reported.Report(log, "mass -2 must be above 0"));
    errors.Expect({"mass -1 must be above 0", "mass -2 must be above 0"});
}

TEST(ReportedProblems, ALineMadeOnDemandIsMadeOnlyWhenItIsWritten) {
    Log log;
    sorvi::testing::ErrorLines errors{log};
    ReportedProblems reported;
    int made = 0;
    const auto line = [&] {
        ++made;
        return std::string("Label: no hub is published");
    };
    for (int frame = 0; frame < 3; ++frame) {
        // Three calls share one key, so the callable runs in the first and the other two build no
        // string.
        reported.Report(log, "missing", line);
    }
    EXPECT_EQ(made, 1);
    errors.Expect({"Label: no hub is published"});
}

TEST(ReportedProblems, ObjectsReportTheSameProblemEachOnItsOwn) {
    Log log;
    sorvi::testing::ErrorLines errors{log};
    ReportedProblems first;
    ReportedProblems second;
    first.Report(log, "missing", "First: missing");
    second.Report(log, "missing", "Second: missing");
    first.Report(log, "missing", "First: missing");
    errors.Expect({"First: missing", "Second: missing"});
}

}  // namespace
}  // namespace sorvi::runtime
