#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BundledContent.h"
#include "Captured.h"
#include "app/Registration.h"
#include "app/scenario/Runner.h"
#include "platform/reflect/TextFile.h"

namespace sorvi::app {
namespace {

namespace fs = std::filesystem;

// The texts the scenario's `expect log` lines wait for.
std::set<std::string> ExpectedLogTexts(const std::string& scenario) {
    std::set<std::string> texts;
    std::istringstream lines(scenario);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<Token> tokens;
        std::string problem;
        if (!Tokenize(line, tokens, problem) || tokens.size() < 3 || tokens[0].text != "expect" ||
            tokens[1].text != "log") {
            continue;
        }
        std::string text = tokens[2].text;
        for (size_t i = 3; !tokens[2].quoted && i < tokens.size(); ++i) {
            text += " " + tokens[i].text;
        }
        texts.insert(text);
    }
    return texts;
}

Played PlayFile(const std::string& file) {
    SessionOptions options;  // no save folder: a fresh temporary one each run
    options.contentDir = SORVI_CONTENT_DIR;
    options.buildList = BuildListFor(file);
    CommandTable table;
    AddBuiltinCommands(table);
    return Capture([&](std::FILE* out, std::FILE* err) {
        return RunScenarioFile(file, options, table, RegisterClasses, out, err);
    });
}

class BundledScenarioTest : public ::testing::TestWithParam<std::string> {};

// Each run starts from fresh saves, so a second run prints the same bytes as the first.
TEST_P(BundledScenarioTest, PassesTwiceInARowWithTheSameOutput) {
    const Played first = PlayFile(GetParam());
    const Played second = PlayFile(GetParam());
    EXPECT_EQ(first.status, kExitOk) << first.out << first.err;
    EXPECT_EQ(second.status, kExitOk) << second.out << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, "");
}

// A warning or an error a passing scenario does not wait for with `expect log` is a fault of the
// content or of the scenario.
TEST_P(BundledScenarioTest, PrintsNoWarningOrErrorItDoesNotExpect) {
    const std::optional<std::string> text = reflect::ReadTextFile(GetParam());
    ASSERT_TRUE(text.has_value());
    const std::set<std::string> expected = ExpectedLogTexts(*text);
    const Played run = PlayFile(GetParam());
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        for (const std::string kind : {"] warning: ", "] error: "}) {
            const size_t at = line.find(kind);
            if (line.rfind("[", 0) == 0 && at != std::string::npos) {
                EXPECT_EQ(expected.count(line.substr(at + kind.size())), 1u) << "not expected: " << line;
            }
        }
    }
}

// The scenario's golden state hash: passing, it shows that the whole state, not only what its other
// expectations look at, came out as it was when the hash was last written back on purpose.
TEST_P(BundledScenarioTest, CarriesItsExpectedStateHash) {
    const std::optional<std::string> text = reflect::ReadTextFile(GetParam());
    ASSERT_TRUE(text.has_value());
    std::istringstream lines(*text);
    std::string line;
    int hashLines = 0;
    while (std::getline(lines, line)) {
        std::vector<Token> tokens;
        std::string problem;
        if (Tokenize(line, tokens, problem) && tokens.size() == 3 && tokens[0].text == "expect" &&
            tokens[1].text == "hash" && !tokens[1].quoted) {
            ++hashLines;
        }
    }
    EXPECT_GE(hashLines, 1) << "no `expect hash` line; `make update-hashes ADD_HASHES=1` adds one";
}

INSTANTIATE_TEST_SUITE_P(Content, BundledScenarioTest, ::testing::ValuesIn(BundledScenarioFiles()),
                         [](const auto& info) {
                             std::string name = fs::path(info.param).stem().string();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace sorvi::app
