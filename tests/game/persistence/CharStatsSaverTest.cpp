/*
 * Checks how the player's level, experience, health and stamina go into slot 0 and come back.
 * Tests that restore file a record before the first frame, because the saver applies it in that
 * frame, ahead of the hub's start; tests that save run the frame first and then set live values.
 * Health and stamina come back later than level and experience, so the timed tests look on both
 * sides of that moment. Expected records are built with the saver's own data type, and one test
 * pins the text itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "PersistenceFixture.h"
#include "common/CaseName.h"
#include "platform/save/RecordCodec.h"

namespace sorvi::game {
namespace {

using testing::PersistenceTest;

// Joins the object's name, the component's type and the key the fixture sets before the saver
// registers.
constexpr const char* kKey = "Savers_CharStatsSaver_stats";

class CharStatsSaverTest : public PersistenceTest {
protected:
    // Builds the text from the saver's own fields and codec, so a comparison with it cannot notice
    // a renamed field; the test with the literal text does that.
    std::string Record(int32_t level, int32_t exp, int32_t hp, int32_t mp) {
        return save::SerializeRecord(CharStatsSaver::SavedData{level, exp, hp, mp}.ToRecord());
    }
};

// Health and stamina are floats in the motor; the record keeps their whole part, dropped toward zero.
struct Conversion {
    const char* name;
    float health;
    float stamina;
    int32_t savedHP;
    int32_t savedMP;
};

class CharStatsSaverConversionTest : public CharStatsSaverTest,
                                     public ::testing::WithParamInterface<Conversion> {};

TEST_P(CharStatsSaverConversionTest, StoresTheWholePartOfHealthAndStamina) {
    // The hub starts in this frame, so it cannot overwrite the values set next; no frame runs
    // between them and the save, so the motor cannot move them either.
    GetEngine().StepFrame();
    motor->currentHealth = GetParam().health;
    motor->currentStamina = GetParam().stamina;
    hub->IDLevelSekarang = 2;
    hub->EXPNow = 45;
    ASSERT_TRUE(Manager().SaveSlot(0));
    EXPECT_EQ(StoredRecord(kKey), Record(2, 45, GetParam().savedHP, GetParam().savedMP));
}

INSTANTIATE_TEST_SUITE_P(Values, CharStatsSaverConversionTest,
                         ::testing::Values(Conversion{"Fractions", 37.9f, 0.6f, 37, 0},
                                           Conversion{"Whole", 100.0f, 50.0f, 100, 50},
                                           Conversion{"Empty", 0.0f, 0.0f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharStatsSaverTest, TheRecordIsItsFourFieldsByNameAndType) {
    EXPECT_EQ(Record(1, 2, 3, 4),
              R"({"IDLevel":{"type":"int32","value":1},"EXPNOW":{"type":"int32","value":2},)"
              R"("SaveHP":{"type":"int32","value":3},"SaveMP":{"type":"int32","value":4}})");
}

TEST_F(CharStatsSaverTest, RestoresLevelAndExperienceBeforeTheHubStartsAndHealthAndStaminaLater) {
    WriteRecord(kKey, Record(2, 40, 37, 12));
    GetEngine().StepFrame();  // the saver restores, then the hub starts on the restored level
    EXPECT_EQ(hub->IDLevelSekarang, 2);
    EXPECT_EQ(hub->EXPNow, 40);
    // D_ATK is {10, 20, 30}, so level 2 gives 30; a hub that started on level 0 would have read
    // 10.
    EXPECT_EQ(hub->Atk, 30) << "the hub read the restored level's values";
    EXPECT_FLOAT_EQ(motor->currentHealth, 100.0f) << "health waits 0.2 s";
    // 0.15 s lies inside the 0.2 s wait, and 0.15 + 0.1 = 0.25 s lies past it.
    GetEngine().RunSeconds(0.15f);
    EXPECT_FLOAT_EQ(motor->currentHealth, 100.0f);
    GetEngine().RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(motor->currentHealth, 37.0f);
    EXPECT_FLOAT_EQ(motor->currentStamina, 12.0f);
    Errors().ExpectNone();
}

TEST_F(CharStatsSaverTest, APendingRefillLeavesHealthAndStaminaToTheHub) {
    CharacterStatsSorviDev::IsiDarah = true;
    WriteRecord(kKey, Record(1, 5, 10, 10));
    GetEngine().StepFrame();
    EXPECT_EQ(hub->IDLevelSekarang, 1);
    EXPECT_EQ(hub->EXPNow, 5);
    // 20 is neither the record's 10 nor the refill's 100, so the value tells who wrote last: still
    // 20 at 0.25 s, after the record's turn at 0.2 s, and 100 by 0.35 s.
    motor->currentHealth = 20.0f;
    motor->currentStamina = 20.0f;
    GetEngine().RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(motor->currentHealth, 20.0f) << "no delayed set from the record";
    GetEngine().RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(motor->currentHealth, 100.0f) << "the hub's start refill";
    EXPECT_FLOAT_EQ(motor->currentStamina, 100.0f);
    EXPECT_FALSE(CharacterStatsSorviDev::IsiDarah.Value());
}

TEST_F(CharStatsSaverTest, SurvivesARestart) {
    GetEngine().StepFrame();
    hub->FungsiTambahEXP(130);  // level 1, 30 left
    motor->currentHealth = 64.5f;
    motor->currentStamina = 7.25f;
    ASSERT_TRUE(Manager().SaveSlot(0));
    Restart();
    GetEngine().StepFrame();
    GetEngine().RunSeconds(0.25f);
    EXPECT_EQ(hub->IDLevelSekarang, 1);
    EXPECT_EQ(hub->EXPNow, 30);
    // D_ATK[1]: the record has no attack value, so the hub worked it out again from the restored
    // level.
    EXPECT_EQ(hub->Total_Atk, 20);
    EXPECT_FLOAT_EQ(motor->currentHealth, 64.0f);
    EXPECT_FLOAT_EQ(motor->currentStamina, 7.0f);
}

// A record that does not rebuild is passed over with one warning line; the hub keeps its values.
struct Refused {
    const char* name;
    const char* text;
};

class CharStatsSaverRefusedTest : public CharStatsSaverTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(CharStatsSaverRefusedTest, ChangesNothing) {
    WriteRecord(kKey, GetParam().text);
    // Set before the hub starts. Two of the texts carry a level of 2 or 2.5, so a record applied
    // in part would show here, as would a reset to 0.
    hub->IDLevelSekarang = 1;
    GetEngine().StepFrame();
    GetEngine().RunSeconds(0.3f);
    EXPECT_EQ(hub->IDLevelSekarang, 1);
    EXPECT_EQ(hub->EXPNow, 0);
    EXPECT_FLOAT_EQ(motor->currentHealth, 100.0f);
    size_t warnings = 0;
    for (const runtime::LogLine& line : GetEngine().GetLog().Lines()) {
        if (line.kind == runtime::LogKind::Warning) {
            ++warnings;
            EXPECT_NE(line.text.find("under '" + std::string(kKey) + "' was refused"), std::string::npos)
                << line.text;
        }
    }
    EXPECT_EQ(warnings, 1u);
    Errors().ExpectNone();
}

// The texts fail in different ways: broken syntax, SaveMP left out, and a float32 of 2.5 where an
// int32 belongs, which is refused and not cut to 2.
INSTANTIATE_TEST_SUITE_P(
    Records, CharStatsSaverRefusedTest,
    ::testing::Values(Refused{"NotJson", "{\"IDLevel\":"},
                      Refused{"AFieldMissing", R"({"IDLevel":{"type":"int32","value":2},)"
                                               R"("EXPNOW":{"type":"int32","value":2},)"
                                               R"("SaveHP":{"type":"int32","value":3}})"},
                      Refused{"AFloatForAnInteger", R"({"IDLevel":{"type":"float32","value":2.5},)"
                                                    R"("EXPNOW":{"type":"int32","value":2},)"
                                                    R"("SaveHP":{"type":"int32","value":3},)"
                                                    R"("SaveMP":{"type":"int32","value":4}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharStatsSaverTest, WithoutAPublishedHubTheSavedRecordStays) {
    WriteRecord(kKey, Record(2, 40, 37, 12));
    GetEngine().StepFrame();
    GetEngine().Destroy(hub->GetGameObject());
    GetEngine().StepFrame();
    // A saver that cannot serialize does not fail the slot: its entry keeps the earlier text and
    // is neither dropped nor blanked.
    EXPECT_TRUE(Manager().SaveSlot(0)) << "the other records are still written";
    EXPECT_EQ(StoredRecord(kKey), Record(2, 40, 37, 12));
    Errors().ExpectWith({"not stored: SerializeSaveData failed: no CharacterStatsSorviDev is published"});
}

}  // namespace
}  // namespace sorvi::game
