/*
 * Runs savers and the save manager on a real engine and database to pin down how keys are kept
 * unique, when records are restored and when they are saved. A saver registers under its full key;
 * Store puts its record into the manager's memory, and SaveSlot does so for the registered savers
 * and then writes the slot to storage. Restoring happens while a frame runs, so the tests file
 * records and set starting values first and call StepFrame afterwards. The shared journal shows
 * the order in which savers were called.
 */
#include "common/ErrorLines.h"
#include "platform/save/Saver.h"

#include <gtest/gtest.h>

#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"
#include "platform/save/TestSaver.h"
#include "platform/storage/Program.h"
#include "platform/storage/TempDir.h"

namespace sorvi::save {
namespace {

using runtime::LogKind;
using testing::Journal;
using testing::SaverSwitches;
using testing::TestSaver;
using Slot = std::map<std::string, std::string>;

class SaverTest : public ::testing::Test {
protected:
    runtime::Engine& GetEngine() { return mProgram.Engine(); }
    SaveManager& Manager() { return GetEngine().GetService<SaveManager>(); }
    const runtime::Log& GetLog() { return GetEngine().GetLog(); }

    // Each call makes a new game object, even for a name already in use, so two calls with the
    // same name and key compete for one full key.
    TestSaver& MakeSaver(const std::string& object, const std::string& key, SaverSwitches switches = {}) {
        return GetEngine().CreateObject(object).AddComponent<TestSaver>(mJournal, key, switches);
    }
    // Reads the slot straight from the database, not from the manager's memory, so it shows what a
    // save really wrote. A slot that was never written reads as an empty map without an error,
    // which the tests with a switch off rely on.
    Slot Stored(int slot = 0) {
        Slot data;
        EXPECT_TRUE(mProgram.Database().ReadGroup(SaveManager::SlotGroup(slot), data).Ok());
        return data;
    }
    // A record as TestSaver writes it, with only `level` set.
    static std::string RecordWithLevel(int32_t level) { return TestSaver::Encode(level); }
    size_t Count(LogKind kind) {
        size_t n = 0;
        for (const auto& line : GetLog().Lines()) {
            n += line.kind == kind ? 1 : 0;
        }
        return n;
    }

    // Members are built in declaration order, so the directory must stand above the program that
    // is given its path. Destruction runs in reverse, so the directory also outlives the program.
    testing::TempDir mDir;
    testing::Program mProgram{mDir.Path()};
    Journal mJournal;
};

TEST_F(SaverTest, TheFullKeyIsObjectNameClassNameAndKey) {
    TestSaver& saver = MakeSaver("Player", "main");
    EXPECT_EQ(saver.FullKey(), "Player_TestSaver_main");
    EXPECT_EQ(saver.RegisteredKey(), "Player_TestSaver_main");
    saver.level = 4;
    ASSERT_TRUE(Manager().SaveSlot(0));
    const Slot stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.begin()->first, "Player_TestSaver_main");
    EXPECT_EQ(stored.begin()->second, saver.SerializeSaveData());
}

TEST_F(SaverTest, ASecondSaverWithARegisteredFullKeyIsRefused) {
    TestSaver& first = MakeSaver("Player", "main");
    TestSaver& second = MakeSaver("Player", "main");
    EXPECT_TRUE(first.IsRegistered());
    EXPECT_FALSE(second.IsRegistered());
    ASSERT_EQ(Count(LogKind::Error), 1u);
    EXPECT_NE(GetLog().Lines()[0].text.find("'Player_TestSaver_main'"), std::string::npos);
    EXPECT_FALSE(Manager().Store(second)) << "a refused saver must not overwrite the registered one's record";

    // Keys differing in any one part are distinct.
    EXPECT_TRUE(MakeSaver("Player", "other").IsRegistered());
    EXPECT_TRUE(MakeSaver("Enemy", "main").IsRegistered());
    EXPECT_TRUE(GetEngine().CreateObject("Player").AddComponent<testing::OtherSaver>("main").IsRegistered());
    // The first saver and the three distinct ones make four; the refused second saver is not
    // counted.
    EXPECT_EQ(Manager().SaverCount(), 4u);

    // Once the first is gone its key is free again.
    GetEngine().Destroy(first.GetGameObject());
    // The frame lets the destruction take effect before the key is claimed again. The refused
    // second saver is still alive here and must not inherit the key, or the new saver would be
    // refused.
    GetEngine().StepFrame();
    EXPECT_TRUE(MakeSaver("Player", "main").IsRegistered());
}

// One row of the restore table: `filed` puts a record into storage beforehand, and `restores` is
// the expected outcome, true only when both `filed` and `restoreOnStart` are true.
struct RestoreCase {
    const char* name;
    bool filed;
    bool restoreOnStart;
    bool restores;
};

class SaverRestoreTest : public SaverTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(SaverRestoreTest, RestoresOnlyWhenTheSwitchIsOnAndARecordIsFiled) {
    // Filed before this run's manager starts, as a previous run would have left it.
    if (GetParam().filed) {
        ASSERT_TRUE(mProgram.Database()
                        .ReplaceGroup("save.slot.0", {{"Player_TestSaver_main", RecordWithLevel(9)}})
                        .Ok());
    }
    TestSaver& saver = MakeSaver("Player", "main", {.restoreOnStart = GetParam().restoreOnStart});
    // The value 1 differs from both the default 0 and the filed 9, so the level afterwards tells
    // whether a restore ran. It is set before the first frame because that is when the restore
    // happens; set later, it would overwrite the restored 9.
    saver.level = 1;
    GetEngine().StepFrame();
    EXPECT_EQ(saver.restores, GetParam().restores ? 1 : 0);
    EXPECT_EQ(saver.level, GetParam().restores ? 9 : 1);
    GetEngine().RunFrames(3);
    EXPECT_EQ(saver.restores, GetParam().restores ? 1 : 0) << "a saver restores once";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaverRestoreTest,
                         ::testing::Values(RestoreCase{"FiledAndOn", true, true, true},
                                           RestoreCase{"NotFiled", false, true, false},
                                           RestoreCase{"SwitchOff", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The savers are made in the order C, A, B1, B2 with priorities 3, -2, 0, 0, so creation order
// alone would give the wrong result. The negative priority goes first, and the tie at 0 is settled
// by creation order, B1 before B2.
TEST_F(SaverTest, ASlotSaveStoresByAscendingPriorityThenWritesEverything) {
    MakeSaver("C", "k", {.savePriority = 3});
    MakeSaver("A", "k", {.savePriority = -2});
    MakeSaver("B1", "k", {.savePriority = 0});
    MakeSaver("B2", "k", {.savePriority = 0});
    mJournal.clear();
    ASSERT_TRUE(Manager().SaveSlot(0));
    EXPECT_EQ(mJournal, (Journal{"serialize:A", "serialize:B1", "serialize:B2", "serialize:C"}));
    EXPECT_EQ(Stored(), Manager().SlotData());
    EXPECT_EQ(Stored().size(), 4u);
}

TEST_F(SaverTest, StoringOneSaverTouchesOnlyMemory) {
    TestSaver& saver = MakeSaver("Player", "main");
    saver.level = 3;
    ASSERT_TRUE(Manager().SaveSlot(0));
    // Memory and storage now part: Store puts level 8 into the manager's record, while the
    // database keeps level 3 until the next slot save.
    saver.level = 8;
    ASSERT_TRUE(Manager().Store(saver));
    EXPECT_EQ(*Manager().FindRecord("Player_TestSaver_main"), saver.SerializeSaveData());
    EXPECT_EQ(Stored().at("Player_TestSaver_main"), RecordWithLevel(3))
        << "storage still has the last slot save";
}

TEST_F(SaverTest, AThrowingSerializerKeepsItsOldRecordAndTheSaveGoesOn) {
    TestSaver& broken = MakeSaver("Broken", "k");
    TestSaver& fine = MakeSaver("Fine", "k");
    ASSERT_TRUE(Manager().SaveSlot(0));
    const std::string before = Stored().at("Broken_TestSaver_k");
    // The new level makes any record written for the broken saver differ from the old one, which
    // holds level 0, so an unchanged record proves that nothing replaced it. The second saver
    // changes too, to show that the save carried on past the exception.
    broken.level = 5;
    broken.throwOnSerialize = true;
    fine.level = 6;
    EXPECT_TRUE(Manager().SaveSlot(0));
    EXPECT_EQ(Stored().at("Broken_TestSaver_k"), before);
    EXPECT_EQ(Stored().at("Fine_TestSaver_k"), fine.SerializeSaveData());
    EXPECT_EQ(Count(LogKind::Error), 1u);
}

struct SwitchCase {
    const char* name;
    bool switchOn;
};

class SaverSwitchTest : public SaverTest, public ::testing::WithParamInterface<SwitchCase> {};

// No SaveSlot call is made here: with the switch on, destroying the saver must itself bring the
// record, level 12, all the way to storage.
TEST_P(SaverSwitchTest, SavesWhenDestroyedOnlyWithItsSwitch) {
    TestSaver& saver = MakeSaver("Player", "main", {.saveOnDestroy = GetParam().switchOn});
    saver.level = 12;
    GetEngine().Destroy(saver.GetGameObject());
    GetEngine().StepFrame();
    EXPECT_EQ(Manager().SaverCount(), 0u) << "a destroyed saver unregisters";
    if (GetParam().switchOn) {
        EXPECT_EQ(Stored().at("Player_TestSaver_main"), RecordWithLevel(12));
    } else {
        EXPECT_TRUE(Stored().empty());
    }
}

TEST_P(SaverSwitchTest, SavesWhenTheApplicationQuitsOnlyWithItsSwitch) {
    TestSaver& saver = MakeSaver("Player", "main", {.saveOnQuit = GetParam().switchOn});
    // The saver gets its first frame before the level is set and the application quits. No frame
    // follows Quit, so the save must be finished by the time Quit returns.
    GetEngine().StepFrame();
    saver.level = 21;
    GetEngine().GetApplication().Quit();
    if (GetParam().switchOn) {
        EXPECT_EQ(Stored().at("Player_TestSaver_main"), RecordWithLevel(21));
    } else {
        EXPECT_TRUE(Stored().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, SaverSwitchTest,
                         ::testing::Values(SwitchCase{"On", true}, SwitchCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverTest, AfterASceneLoadSlotZeroIsReadAgainAndSaversRestoreBeforeAnythingStarts) {
    GetEngine().GetScenes().SetBuildList(
        {{"Map1", [this](runtime::Scene& scene) {
              scene.CreateObject("Hub").AddComponent<testing::StartNoter>(mJournal);
              scene.CreateObject("Player").AddComponent<TestSaver>(mJournal, "main");
          }}});
    // This call also makes sure the manager is running with an empty slot in memory before the
    // record is filed; otherwise its first read could find the record without any reload.
    ASSERT_TRUE(Manager().SlotData().empty());
    // Written behind the manager's back: only a fresh read can see it.
    ASSERT_TRUE(mProgram.Database()
                    .ReplaceGroup("save.slot.0", {{"Player_TestSaver_main", RecordWithLevel(33)}})
                    .Ok());
    GetEngine().GetScenes().LoadScene("Map1");
    GetEngine().StepFrame();
    auto* saver = GetEngine().FindObjectOfType<TestSaver>();
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->level, 33);
    // Hub is created first, so plain creation order would start it before Player. The expected
    // order shows the saver restoring, then starting, before the ordinary component starts.
    EXPECT_EQ(mJournal, (Journal{"restore:Player", "start:Player", "start:Hub"}));
}

TEST_F(SaverTest, AKeptSaverSurvivesASceneLoadWithoutRestoringAgain) {
    GetEngine().GetScenes().SetBuildList({{"Map1", nullptr}});
    ASSERT_TRUE(
        mProgram.Database().ReplaceGroup("save.slot.0", {{"Keeper_TestSaver_k", RecordWithLevel(2)}}).Ok());
    // The first frame restores this saver from the filed record. After the scene load the record
    // is still there to be found, so a count of 1 shows that a kept saver does not take it a
    // second time.
    TestSaver& saver = MakeSaver("Keeper", "k");
    GetEngine().DontDestroyOnLoad(saver.GetGameObject());
    GetEngine().StepFrame();
    GetEngine().GetScenes().LoadScene("Map1");
    GetEngine().StepFrame();
    EXPECT_EQ(saver.restores, 1);
    EXPECT_TRUE(saver.IsRegistered());
}

TEST_F(SaverTest, ARecordWithAWrongFieldTypeIsRefusedAndNothingChanges) {
    std::string record = RecordWithLevel(50);
    const std::string from = R"("level":{"type":"int32","value":50})";
    const std::string to = R"("level":{"type":"string","value":"50"})";
    // If the serialized form ever changes and `from` is no longer found, replace throws
    // std::out_of_range, so the test fails instead of quietly filing an unaltered record.
    record.replace(record.find(from), from.size(), to);
    ASSERT_TRUE(mProgram.Database().ReplaceGroup("save.slot.0", {{"Player_TestSaver_main", record}}).Ok());

    TestSaver& saver = MakeSaver("Player", "main");
    // These values differ from those in the record, whose hp is 0 and whose name is null, so even
    // a partial restore of the fields that are still valid would show.
    saver.level = 7;
    saver.hp = 0.5f;
    saver.name = "before";
    GetEngine().StepFrame();
    // The count goes up when a restore is attempted, before the record is checked, so it is 1
    // although the record is refused.
    EXPECT_EQ(saver.restores, 1);
    EXPECT_EQ(saver.level, 7);
    EXPECT_EQ(saver.hp, 0.5f);
    EXPECT_EQ(saver.name, "before");
    EXPECT_EQ(*Manager().FindRecord("Player_TestSaver_main"), record) << "the filed record stays as it was";
    ASSERT_EQ(GetLog().Lines().size(), 1u);
    const std::string& line = GetLog().Lines()[0].text;
    EXPECT_NE(line.find("Player_TestSaver_main"), std::string::npos) << line;
    EXPECT_NE(line.find("/level/type"), std::string::npos) << line;
}

TEST_F(SaverTest, ARoundTripThroughTheFileSurvivesAProgramRestart) {
    {
        TestSaver& saver = MakeSaver("Player", "main");
        saver.level = 17;
        // The values are picked to expose lossy storage: 4000000000 is above the int32 maximum of
        // 2147483647, and 37.9f and 0.1f have no exact binary form, yet must come back equal. The
        // list includes a 0 entry, which must not be dropped.
        saver.id = 4000000000u;
        saver.hp = 37.9f;
        saver.alive = true;
        saver.name = std::nullopt;
        saver.pos = runtime::Vector3(12.25f, -3.5f, 0.1f);
        saver.slots = {0, 3};
        ASSERT_TRUE(Manager().SaveSlot(0));
    }
    mProgram.Restart();
    TestSaver& saver = MakeSaver("Player", "main");
    // The filed name is null, which is also the default. Starting from a set name proves that the
    // restore actively clears it.
    saver.name = "unset";
    GetEngine().StepFrame();
    EXPECT_EQ(saver.level, 17);
    EXPECT_EQ(saver.id, 4000000000u);
    EXPECT_EQ(saver.hp, 37.9f);
    EXPECT_TRUE(saver.alive);
    EXPECT_FALSE(saver.name.has_value());
    EXPECT_EQ(saver.pos, runtime::Vector3(12.25f, -3.5f, 0.1f));
    EXPECT_EQ(saver.slots, (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(GetLog().Lines().empty());
}

TEST_F(SaverTest, SlotsAreKeptApart) {
    TestSaver& saver = MakeSaver("Player", "main");
    saver.level = 1;
    ASSERT_TRUE(Manager().SaveSlot(0));
    saver.level = 2;
    ASSERT_TRUE(Manager().SaveSlot(1));
    EXPECT_EQ(Manager().CurrentSlot(), 1);
    // Saving slot 1 made it the current slot, with level 2 in memory. Loading slot 0 brings the
    // level 1 record back into memory and must leave slot 1 in storage untouched.
    ASSERT_TRUE(Manager().LoadSlot(0));
    EXPECT_EQ(*Manager().FindRecord("Player_TestSaver_main"), RecordWithLevel(1));
    EXPECT_EQ(Stored(1).at("Player_TestSaver_main"), RecordWithLevel(2));
}

// A bare engine without the Program fixture has no save database open. The savers are still
// serialized into memory before the write fails, so the record can be found although SaveSlot
// returns false.
TEST(SaverWithoutDatabaseTest, ASaveFailsWithAnErrorLineAndKeepsTheDataInMemory) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Journal journal;
    TestSaver& saver = engine.CreateObject("Player").AddComponent<TestSaver>(journal, "main");
    auto& manager = engine.GetService<SaveManager>();
    EXPECT_FALSE(manager.SaveSlot(0));
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(engine.GetLog().Lines()[0].kind, LogKind::Error);
    EXPECT_NE(manager.FindRecord(saver.RegisteredKey()), nullptr);
    errors.Expect({"Save slot 0 was not written: no save database is open"});
}

}  // namespace
}  // namespace sorvi::save
