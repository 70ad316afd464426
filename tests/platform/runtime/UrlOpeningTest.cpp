/*
 * Checks which addresses Application agrees to open and what OpenUrl leaves behind. A table goes
 * through IsWebAddress case by case, and two further tests call OpenUrl on an engine to see an
 * accepted address recorded and logged, and a refused one reported as an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits. The last field is the expected verdict.
struct AddressCase {
    const char* name;
    const char* url;
    bool web;
};

// The scheme is compared without regard to case and needs something after it. A space or control
// character anywhere refuses the address, 0x7f included, whereas characters with a meaning in a
// shell are accepted.
const AddressCase kAddressCases[] = {
    {"Https", "https://example.com/sorvi?x=1&y=2", true},
    {"Http", "http://example.com", true},
    {"SchemeInCapitals", "HTTPS://example.com", true},
    {"SchemeOnly", "https://", false},
    {"OtherScheme", "file:///etc/passwd", false},
    {"JavaScript", "javascript:alert(1)", false},
    {"NoScheme", "example.com", false},
    {"OptionLike", "--help", false},
    {"Empty", "", false},
    {"Space", "https://example.com/a b", false},
    {"NewLine", "https://example.com/\nrm -rf", false},
    {"Tab", "https://example.com/\t", false},
    {"Delete", "https://example.com/\x7f", false},
    {"ShellCharactersStayOneArgument", "https://example.com/$(id);`id`|x", true},
};

class WebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyHttpAndHttpsWithoutSpacesOrControlsAreOpened) {
    EXPECT_EQ(Application::IsWebAddress(GetParam().url), GetParam().web) << GetParam().url;
}

// Names each test after its case instead of its index, so a failure reads as "Tab" rather than a
// number.
INSTANTIATE_TEST_SUITE_P(Cases, WebAddress, ::testing::ValuesIn(kAddressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UrlOpening, HeadlessRecordsAndLogsWithoutOpening) {
    Engine engine;
    // True means that the address was accepted, not that a browser opened: with the default
    // settings it is only recorded and logged.
    EXPECT_TRUE(engine.GetApplication().OpenUrl("https://example.com/sorvi"));
    EXPECT_EQ(engine.GetApplication().OpenedUrls(), (std::vector<std::string>{"https://example.com/sorvi"}));
    EXPECT_TRUE(
        engine.GetLog().Contains("Application: open https://example.com/sorvi (headless: not opened)"));
}

// With the system opener too, a refused address never reaches a process.
TEST(UrlOpening, ARefusedAddressIsOneErrorLineAndIsNotRecorded) {
    for (const bool system : {false, true}) {
        EngineSettings settings;
        settings.openUrlsWithSystem = system;
        Engine engine(settings);
        // Made anew for each engine, so both settings must produce exactly the one line expected
        // below.
        sorvi::testing::ErrorLines errors(engine.GetLog());
        EXPECT_FALSE(engine.GetApplication().OpenUrl("file:///etc/passwd"));
        errors.Expect(
            {"Application: not opening \"file:///etc/passwd\": only http and https addresses are opened"});
        EXPECT_TRUE(engine.GetApplication().OpenedUrls().empty());
    }
}

}  // namespace
}  // namespace sorvi::runtime
