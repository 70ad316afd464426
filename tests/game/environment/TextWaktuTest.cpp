/*
 * Checks the clock text at two levels: the Format function alone, then the component in a loaded
 * scene. The component reads the static LightingManager::WaktuSekarang in hours, keeps it as
 * minutes in Data_Waktu and writes the formatted result to the Text beside it.
 */
#include "game/environment/TextWaktu.h"

#include <gtest/gtest.h>

#include <string>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "game/environment/LightingManager.h"

namespace sorvi::game {
namespace {

struct ClockCase {
    const char* name;
    float hours;
    const char* shown;
};

// The near misses show that minutes are cut, not rounded: 11.8333 hours is 709.998 minutes, which
// gives 11:49 and not 11:50.
const ClockCase kClockCases[] = {
    {"HalfPastSix", 6.5f, "06:30"},  {"AlmostTwoRoundsDown", 13.999f, "13:59"}, {"Midnight", 0.0f, "00:00"},
    {"LastMinute", 23.99f, "23:59"}, {"TenToNoon", 11.8333f, "11:49"},
};

class ClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, ShowsHoursAndMinutesRoundedDown) {
    // Format takes minutes while the cases are in hours, hence the factor of 60.
    EXPECT_EQ(TextWaktu::Format(GetParam().hours * 60.0f), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockText, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ClockTextScene : public sorvi::testing::DataSceneTest {
protected:
    ClockTextScene() { app::RegisterPackageWithNeeds(registry, "game_environment"); }
};

TEST_F(ClockTextScene, FollowsTheClassWideClockEveryFrame) {
    ASSERT_TRUE(Load(R"([{"name": "Jam", "components": [{"class": "Text"}, {"class": "TextWaktu"}]}])"));
    auto* text = Object("Jam").GetComponent<render::Text>();
    EXPECT_EQ(text->text, "00:00");
    LightingManager::WaktuSekarang = 6.5f;
    engine.StepFrame();
    EXPECT_EQ(text->text, "06:30");
    EXPECT_FLOAT_EQ(Object("Jam").GetComponent<TextWaktu>()->Data_Waktu, 390.0f);
}

TEST_F(ClockTextScene, WithoutATextItSaysSoOnceAndKeepsCounting) {
    ASSERT_TRUE(Load(R"([{"name": "Jam", "components": [{"class": "TextWaktu"}]}])"));
    // Expected before any frame has run, so the line comes from loading and not from the update.
    errors.Expect({"Jam (TextWaktu): no Text on its object; the clock is not shown"});
    LightingManager::WaktuSekarang = 1.0f;
    engine.StepFrame();
    EXPECT_FLOAT_EQ(Object("Jam").GetComponent<TextWaktu>()->Data_Waktu, 60.0f);
}

}  // namespace
}  // namespace sorvi::game
