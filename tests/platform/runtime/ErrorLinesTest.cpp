/*
 * Tests the ErrorLines watcher itself: which log lines it counts, and that a declaration uses up
 * the lines it was compared with. Failures that are meant to happen are caught by GoogleTest's
 * EXPECT_NONFATAL_FAILURE, which wants exactly one failure containing the given text.
 */
#include "common/ErrorLines.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace sorvi::runtime {
namespace {

TEST(ErrorLines, AnUndeclaredErrorLineFailsTheTest) {
    Log log;
    // The watcher lives inside the block because its destructor reports the undeclared line, and
    // that must happen within the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            sorvi::testing::ErrorLines errors{log};
            log.Write("an information line is not checked");
            log.Warning("nor is a warning");
            log.Error("X: something went wrong");
        },
        "X: something went wrong");
}

TEST(ErrorLines, LinesWrittenBeforeTheWatchOrClearedFromTheLogStillCount) {
    Log log;
    log.Error("early");
    sorvi::testing::ErrorLines errors{log};
    log.Error("late");
    log.Clear();
    errors.Expect({"early", "late"});
    // Passes because the Expect above took both lines.
    errors.ExpectNone();
}

TEST(ErrorLines, ExpectWantsExactlyTheseLinesInOrder) {
    Log log;
    sorvi::testing::ErrorLines errors{log};
    log.Error("a");
    log.Error("b");
    // The right lines in the wrong order fail, and are still taken: the next call finds only the
    // new "a".
    EXPECT_NONFATAL_FAILURE(errors.Expect({"b", "a"}), "error lines differ");
    log.Error("a");
    EXPECT_NONFATAL_FAILURE(errors.Expect({}), "error lines differ");
    log.Error("a");
    log.Error("b");
    // An extra line is a failure too.
    EXPECT_NONFATAL_FAILURE(errors.Expect({"a"}), "error lines differ");
}

TEST(ErrorLines, ExpectWithMatchesAPartOfEachLine) {
    Log log;
    sorvi::testing::ErrorLines errors{log};
    log.Error("Hub: index 7 is outside D_ATK (length 3)");
    log.Error("Hub: index 7 is outside MaxHP (length 3)");
    // One part for each line, in the order logged.
    errors.ExpectWith({"D_ATK", "MaxHP"});
    log.Error("Hub: index 7 is outside D_ATK (length 3)");
    EXPECT_NONFATAL_FAILURE(errors.ExpectWith({"MaxHP"}), "error lines differ");
    // The failed declaration still took the line.
    EXPECT_NONFATAL_FAILURE(errors.ExpectWith({"D_ATK"}), "error lines differ");
}

}  // namespace
}  // namespace sorvi::runtime
