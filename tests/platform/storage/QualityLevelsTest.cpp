/*
 * Checks that the chosen quality level is stored by name, is found again after a restart, and
 * stays put when bad input is refused. The fixture runs a whole Program on a temporary folder; a
 * restart builds a new Engine, so later reads depend on the database and the log starts empty.
 */
#include "platform/storage/QualityLevels.h"

#include <gtest/gtest.h>

#include "platform/storage/Program.h"
#include "platform/storage/TempDir.h"

namespace sorvi::storage {
namespace {

class QualityLevelsTest : public ::testing::Test {
protected:
    // Looked up on each call, since Restart destroys the engine and a kept reference would dangle.
    QualityLevels& Levels() { return mProgram.Engine().GetService<QualityLevels>(); }
    const runtime::Log& GetLog() { return mProgram.Engine().GetLog(); }

    // Must be declared before mProgram, which opens this folder when constructed and closes its
    // database before the folder is removed.
    testing::TempDir mDir;
    testing::Program mProgram{mDir.Path()};
};

TEST_F(QualityLevelsTest, StartsAtTheDefaultLevel) {
    EXPECT_EQ(Levels().Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(Levels().GetLevel(), 1);
    EXPECT_EQ(Levels().GetLevelName(), "Medium");
}

TEST_F(QualityLevelsTest, TheChosenLevelSurvivesARestart) {
    ASSERT_TRUE(Levels().SetLevel(2));
    EXPECT_EQ(Levels().GetLevel(), 2);
    mProgram.Restart();
    EXPECT_EQ(Levels().GetLevel(), 2);
    EXPECT_TRUE(GetLog().Lines().empty());
}

TEST_F(QualityLevelsTest, ALevelOutsideTheListIsRefused) {
    // The nearest values outside the valid range 0 to 2. Each refusal logs one line.
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(Levels().SetLevel(bad));
        EXPECT_EQ(Levels().GetLevel(), 1);
    }
    EXPECT_EQ(GetLog().Lines().size(), 2u);
    mProgram.Restart();
    EXPECT_EQ(Levels().GetLevel(), 1);
}

TEST_F(QualityLevelsTest, TheStoredChoiceFollowsItsNameIntoANewList) {
    ASSERT_TRUE(Levels().SetLevel(2));  // "High"
    mProgram.Restart();
    // "High" moves from index 2 to 0. The default is 1, so getting 0 shows that the name was
    // matched.
    ASSERT_TRUE(Levels().SetLevels({"High", "Low"}, 1));
    EXPECT_EQ(Levels().GetLevel(), 0);
    mProgram.Restart();
    ASSERT_TRUE(Levels().SetLevels({"Fast", "Fancy"}, 1));
    EXPECT_EQ(Levels().GetLevel(), 1) << "a stored name the list lacks gives the default";
    ASSERT_EQ(GetLog().Lines().size(), 1u);
    EXPECT_NE(GetLog().Lines()[0].text.find("'High'"), std::string::npos);
}

TEST_F(QualityLevelsTest, BadListsAreRefusedWhole) {
    struct Case {
        std::vector<std::string> names;
        int defaultIndex;
    };
    // In order: no names, an empty name, a repeated name, a default just past the end, and a
    // negative default.
    const Case cases[] = {{{}, 0}, {{"A", ""}, 0}, {{"A", "A"}, 0}, {{"A", "B"}, 2}, {{"A", "B"}, -1}};
    for (const Case& c : cases) {
        EXPECT_FALSE(Levels().SetLevels(c.names, c.defaultIndex));
    }
    EXPECT_EQ(GetLog().Lines().size(), std::size(cases));
    EXPECT_EQ(Levels().Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(Levels().GetLevel(), 1);
}

}  // namespace
}  // namespace sorvi::storage
