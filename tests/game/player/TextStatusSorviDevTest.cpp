/*
 * Checks the text that a status label writes for each statistic of the hub. A label object gets a
 * Text and the status component, the hub is started, and a stepped frame makes the component write
 * the chosen value into the Text. The remaining tests cover the values without equipment, the
 * refresh in later frames, and the single report when the hub or the Text is absent.
 */
#include "game/player/TextStatusSorviDev.h"

#include <gtest/gtest.h>

#include "HubFixture.h"
#include "common/CaseName.h"
#include "platform/render/Text.h"

namespace sorvi::game {
namespace {

using Data = TextStatusSorviDev::Data;

// The level and both attack values vary by row; the other statistics are fixed in the test body,
// so rows for them leave these at 0.
struct TextCase {
    Data choice;
    int32_t level;
    int32_t atk;
    int32_t matk;
    const char* want;
};

class StatusText : public testing::HubTest, public ::testing::WithParamInterface<TextCase> {
protected:
    // Adds the Text before the status component and remembers it in the text member. A second call
    // overwrites that member, so a test with two labels has to save the first pointer itself.
    TextStatusSorviDev& Make(Data choice) {
        runtime::GameObject& object = engine.CreateObject("Label");
        text = &object.AddComponent<render::Text>();
        TextStatusSorviDev& status = object.AddComponent<TextStatusSorviDev>();
        status.Pilihan = choice;
        return status;
    }
    render::Text* text = nullptr;
};

TEST_P(StatusText, ShowsTheChosenStatisticInPlainDecimal) {
    const TextCase& c = GetParam();
    Make(c.choice);
    StartHub();
    // The totals are written straight into the hub after StartHub, so the expected text depends on
    // these numbers and not on what starting computes. Each statistic has a distinct value, so a
    // label that reads the wrong one is noticed.
    hub.IDLevelSekarang = c.level;
    hub.Total_Atk = c.atk;
    hub.Total_MAtk = c.matk;
    hub.Total_CritRate = 45;
    hub.Total_CritDMG = -150;
    hub.DataMaxHP = 1234567;
    hub.DataMaxMana = 80;
    engine.StepFrame();
    EXPECT_EQ(text->text, c.want);
}

// The names stand in the numeric order of Data, from 0 to 5, and must be kept in step with it. A
// value outside that range, such as 7, becomes "Choice7" instead of indexing past the array.
std::string ChoiceName(Data choice) {
    static constexpr const char* kNames[] = {"Level", "HP", "MP", "ATK", "CritRate", "CritDMG"};
    const auto index = static_cast<int32_t>(choice);
    return index >= 0 && index < 6 ? kNames[index] : "Choice" + std::to_string(index);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatusText,
    ::testing::Values(TextCase{Data::Level, 0, 0, 0, "1"}, TextCase{Data::Level, 9, 0, 0, "10"},
                      TextCase{Data::Level, 2147483647, 0, 0, "2147483648"},
                      TextCase{Data::HP, 0, 0, 0, "1234567"}, TextCase{Data::MP, 0, 0, 0, "80"},
                      TextCase{Data::ATK, 0, 12, 20, "12-20"}, TextCase{Data::ATK, 0, -3, 5, "-3-5"},
                      TextCase{Data::CritRate, 0, 0, 0, "45"}, TextCase{Data::CritDMG, 0, 0, 0, "-150"},
                      TextCase{static_cast<Data>(7), 0, 0, 0, "-150"}),
    [](const auto& info) {
        // gtest needs unique test names made of letters, digits and underscores, so a wanted text
        // such as "12-20" passes through CaseName. The level is shown one higher than the stored
        // index, which is why index 2147483647 must give 2147483648 and needs wider arithmetic
        // than int32_t. The row with the undefined choice 7 expects the critical damage text.
        return ChoiceName(info.param.choice) + "AtLevel" + std::to_string(info.param.level) + "Shows" +
               sorvi::testing::CaseName(info.param.want);
    });

TEST_F(StatusText, WithoutEquipmentHealthAndStaminaShow100) {
    Make(Data::HP);
    // Kept because the next Make redirects text to the second label.
    render::Text* hp = text;
    Make(Data::MP);
    StartHub();
    engine.StepFrame();
    EXPECT_EQ(hp->text, "100");
    EXPECT_EQ(text->text, "100");
}

TEST_F(StatusText, RefreshesEveryFrame) {
    Make(Data::Level);
    StartHub();
    engine.StepFrame();
    EXPECT_EQ(text->text, "1");
    // 100 points are enough for one level here, so the stored index goes from 0 to 1 and the label
    // from "1" to "2".
    hub.FungsiTambahEXP(100);
    engine.StepFrame();
    EXPECT_EQ(text->text, "2");
}

TEST_F(StatusText, WithoutAHubTheTextStaysAndTheProblemIsReportedOnce) {
    engine.Destroy(hub.GetGameObject());
    // The hub is destroyed and a frame is stepped before the label exists, so the label starts
    // with no hub published.
    engine.StepFrame();
    Make(Data::Level);
    text->text = "Lv";
    // Five frames with the same problem must yield one error line, not five, and must leave the
    // placeholder text as it was.
    engine.RunFrames(5);
    EXPECT_EQ(text->text, "Lv");
    errors.Expect(
        {"Label (TextStatusSorviDev): no CharacterStatsSorviDev is published; the text is not refreshed"});
}

TEST_F(StatusText, WithoutATextOnItsObjectTheProblemIsReportedOnce) {
    engine.CreateObject("Bare").AddComponent<TextStatusSorviDev>();
    StartHub();
    engine.RunFrames(3);
    errors.Expect({"Bare (TextStatusSorviDev): there is no Text on this object; the text is not refreshed"});
}

}  // namespace
}  // namespace sorvi::game
