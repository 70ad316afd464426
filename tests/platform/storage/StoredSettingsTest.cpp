/*
 * Checks typed settings through the whole path from service to save file: values are set, the
 * Program restarts on the same folder, and a new service instance must read them back. A key has
 * one type at a time, and a read that finds nothing, or another type, gives an empty optional and
 * no log line. The last test runs an Engine with no database attached to show how reads and writes
 * differ then.
 */
#include "common/ErrorLines.h"
#include "platform/storage/StoredSettings.h"

#include <gtest/gtest.h>

#include "platform/storage/Program.h"
#include "platform/storage/TempDir.h"

namespace sorvi::storage {
namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    // Fetched anew each time, because the service belongs to the engine that Restart replaces.
    StoredSettings& Settings() { return mProgram.Engine().GetService<StoredSettings>(); }

    testing::TempDir mDir;
    testing::Program mProgram{mDir.Path()};
};

TEST_F(StoredSettingsTest, ValuesSurviveARestart) {
    ASSERT_TRUE(Settings().SetFloat("musik0", 0.35f));
    ASSERT_TRUE(Settings().SetFloat("musik1", 1.0f));
    ASSERT_TRUE(Settings().SetInt("runs", -42));
    // The last two bytes are one accented letter in UTF-8, so text beyond ASCII has to survive
    // too.
    ASSERT_TRUE(Settings().SetString("name", "Revaz \xC3\xA9"));
    mProgram.Restart();
    // Comparing the optional itself makes an absent value fail the check instead of being
    // dereferenced.
    EXPECT_EQ(Settings().GetFloat("musik0"), 0.35f);
    EXPECT_EQ(Settings().GetFloat("musik1"), 1.0f);
    EXPECT_EQ(Settings().GetInt("runs"), -42);
    EXPECT_EQ(Settings().GetString("name"), "Revaz \xC3\xA9");
    EXPECT_TRUE(mProgram.Engine().GetLog().Lines().empty());
}

TEST_F(StoredSettingsTest, AMissingKeyReadsAsAbsentOfEveryType) {
    EXPECT_FALSE(Settings().GetFloat("musik0").has_value());
    EXPECT_FALSE(Settings().GetInt("musik0").has_value());
    EXPECT_FALSE(Settings().GetString("musik0").has_value());
    EXPECT_FALSE(Settings().HasKey("musik0"));
    // The same question again with a new service, so the answer cannot rest on anything the first
    // one remembered.
    mProgram.Restart();
    EXPECT_FALSE(Settings().HasKey("musik0"));
    EXPECT_TRUE(mProgram.Engine().GetLog().Lines().empty());
}

TEST_F(StoredSettingsTest, AKeyHoldsOneTypeAndOtherTypedReadsAreAbsent) {
    ASSERT_TRUE(Settings().SetInt("musik0", 3));
    EXPECT_FALSE(Settings().GetFloat("musik0").has_value());
    EXPECT_FALSE(Settings().GetString("musik0").has_value());
    EXPECT_TRUE(Settings().HasKey("musik0"));
    // A write of another type replaces the integer 3 altogether: afterwards the float reads as 0.5
    // and the integer is absent.
    ASSERT_TRUE(Settings().SetFloat("musik0", 0.5f));
    EXPECT_EQ(Settings().GetFloat("musik0"), 0.5f);
    EXPECT_FALSE(Settings().GetInt("musik0").has_value());
}

TEST_F(StoredSettingsTest, DeletedKeysAreGoneAfterARestart) {
    ASSERT_TRUE(Settings().SetFloat("musik0", 0.2f));
    ASSERT_TRUE(Settings().DeleteKey("musik0"));
    mProgram.Restart();
    EXPECT_FALSE(Settings().HasKey("musik0"));
}

TEST(StoredSettingsWithoutDatabaseTest, ReadsAreAbsentAndWritesFailWithAnErrorLine) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& settings = engine.GetService<StoredSettings>();
    EXPECT_FALSE(settings.GetFloat("musik0").has_value());
    EXPECT_FALSE(settings.SetFloat("musik0", 1.0f));
    // One line after a read and a write: the read is silent, and only the refused write reports,
    // naming its key.
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(engine.GetLog().Lines()[0].kind, runtime::LogKind::Error);
    EXPECT_NE(engine.GetLog().Lines()[0].text.find("musik0"), std::string::npos);
    errors.Expect({"Stored settings: 'musik0' was not stored: no save database is open"});
}

}  // namespace
}  // namespace sorvi::storage
