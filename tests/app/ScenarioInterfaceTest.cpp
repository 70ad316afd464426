// The expectations on what the interface changes outside fields: stored settings, the quality level
// and an object's local pose.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioPlay.h"

namespace sorvi::app {
namespace {

struct BadLine {
    const char* name;
    const char* scenario;
    const char* message;  // the start of the reported line
};

const BadLine kBadLines[] = {
    {"SettingWithoutValue", "expect setting musik0 ==\n", "t.txt:1: expected setting KEY OP VALUE"},
    {"SettingWithoutOperator", "expect setting musik0 0.5 1\n", "t.txt:1: "},
    {"QualityWithoutValue", "expect quality\n", "t.txt:1: expected quality OP VALUE"},
    {"ScaleWithoutPath", "expect scale == [1, 1, 1]\n", "t.txt:1: expected scale PATH OP VALUE"},
    {"LocalPositionWithoutValue", "expect local-position Menu ==\n",
     "t.txt:1: expected local-position PATH OP VALUE"},
    // Found only while playing.
    {"ScaleOfNothing", "expect scale Nowhere == [1, 1, 1]\n", "t.txt:1: no object at path 'Nowhere'"},
};

class InterfaceBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InterfaceBadLineTest, ExitsTwoNamingTheLine) {
    const Played run = Play(GetParam().scenario);
    EXPECT_EQ(run.status, kExitBadInput) << run.out;
    EXPECT_EQ(run.err.rfind(GetParam().message, 0), 0u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, InterfaceBadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioInterfaceTest, SettingsReadAsStoredAndMissingOnesAsNull) {
    const Played run = Play(
        "expect setting musik0 == null\n"
        "load Map1\n"  // the menu's volume keeper stores as the menu goes
        "expect setting musik0 == 0.8\n"
        "expect setting musik1 == 1\n"
        "expect setting musik2 == null\n"
        "expect setting musik0 == 0.5\n");  // fails: line 6
    EXPECT_EQ(run.status, kExitFailed) << run.err;
    EXPECT_NE(run.out.find("t.txt:6: expectation failed: setting musik0 == 0.5, seen 0.8"), std::string::npos)
        << run.out;
    for (const char* held : {"t.txt:1:", "t.txt:3:", "t.txt:4:", "t.txt:5:"}) {
        EXPECT_EQ(run.out.find(held), std::string::npos) << held << "\n" << run.out;
    }
}

TEST(ScenarioInterfaceTest, TheQualityLevelAndLocalPosesCompareAsNumbers) {
    const Played run = Play(
        "expect quality == 1\n"
        "expect quality >= 1\n"
        "call PanelPengaturan/BarisGrafis SorviDevSettingGrafis.btnGantiGrafis 0\n"
        "expect quality == 0\n"
        "expect scale PanelPengaturan/BarisGrafis/Sedang == [0.8, 0.8, 0]\n"
        "expect local-position Menu == [0, 0, 0]\n"
        "expect quality == 2\n"                                             // fails: line 7
        "expect scale PanelPengaturan/BarisGrafis/Rendah == [0, 0, 0]\n");  // fails: line 8
    EXPECT_EQ(run.status, kExitFailed) << run.err;
    EXPECT_NE(run.out.find("t.txt:7: expectation failed: quality == 2, seen 0"), std::string::npos)
        << run.out;
    EXPECT_NE(
        run.out.find("t.txt:8: expectation failed: scale PanelPengaturan/BarisGrafis/Rendah == [0, 0, 0], "
                     "seen [1, 1, 1]"),
        std::string::npos)
        << run.out;
    for (const char* held : {"t.txt:1:", "t.txt:2:", "t.txt:4:", "t.txt:5:", "t.txt:6:"}) {
        EXPECT_EQ(run.out.find(held), std::string::npos) << held << "\n" << run.out;
    }
}

}  // namespace
}  // namespace sorvi::app
