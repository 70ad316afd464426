// The expectations on what the interface changes outside fields: stored settings, the quality level
// and an object's local pose.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioPlay.h"

namespace sorvi::app {
namespace {

const BadLine kBadLines[] = {
    {"SettingWithoutValue", "expect setting musik0 ==\n", "t.txt:1: expected setting KEY OP VALUE"},
    {"SettingWithoutOperator", "expect setting musik0 0.5 1\n", "t.txt:1: "},
    {"QualityWithoutValue", "expect quality\n", "t.txt:1: expected quality OP VALUE"},
    {"LocalPositionWithoutValue", "expect local-position Menu ==\n",
     "t.txt:1: expected local-position PATH OP VALUE"},
    // Found only while playing.
    {"ScaleOfNothing", "expect scale Nowhere == [1, 1, 1]\n", "t.txt:1: no object at path 'Nowhere'"},
};

class InterfaceBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InterfaceBadLineTest, ExitsTwoNamingTheLine) {
    ExpectRefused(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, InterfaceBadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::app
