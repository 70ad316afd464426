/*
 * Checks that quest progress written to a numbered slot comes back in another Engine, and what is
 * reported when writing or reading fails. A save goes from SaveNow or SaveAtEndOfFrame to the
 * store's Write, and Load passes what Read returns on to QuestSystem. The fixture tests plug in a
 * store whose data belongs to the fixture, so it outlives each Engine and its writes can be made
 * to fail. The last two tests set no store of their own and run once with a database open and once
 * without.
 */
#include "common/ErrorLines.h"
#include "platform/quest/SaveSlotSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/quest/MessageSystem.h"
#include "platform/quest/QuestSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"

namespace {

using sorvi::quest::MessageSystem;
using sorvi::quest::QuestProgressStore;
using sorvi::quest::QuestSystem;
using sorvi::quest::SaveSlotSystem;
using sorvi::runtime::Component;
using sorvi::runtime::Engine;

// Slots that outlive an Engine (a program restart), counting writes; can be told to fail.
struct Disk {
    std::map<int, std::string> slots;
    // Counts successful writes only, since a failing Write returns before the increment.
    int writes = 0;
    bool failWrites = false;
};

// SaveSlotSystem receives the store as a unique_ptr, while the slots stay in the Disk. Holding
// just a reference lets a second Engine with a new DiskStore see what the first one wrote; the
// Disk must outlive both.
class DiskStore final : public QuestProgressStore {
public:
    explicit DiskStore(Disk& disk) : mDisk(disk) {}
    // An unused slot gives nullopt and leaves the error text untouched, which keeps "never
    // written" apart from a failure. Load(4) in a test below returns true on this result.
    std::optional<std::string> Read(int slot, std::string&) override {
        const auto it = mDisk.slots.find(slot);
        return it != mDisk.slots.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    bool Write(int slot, const std::string& text, std::string& error) override {
        // Checked before anything changes, so a failed write keeps the slot's earlier text.
        if (mDisk.failWrites) {
            error = "disk full";
            return false;
        }
        ++mDisk.writes;
        mDisk.slots[slot] = text;
        return true;
    }

private:
    Disk& mDisk;
};

constexpr const char* kQuests =
    R"({ "quests": [ { "id": "Nelayan", "counters": [ { "message": "item", "parameter": "ikan", "target": 3 } ] } ] })";

class SaveSlotTest : public ::testing::Test {
protected:
    // Run this before saving or loading through an Engine, as it installs the store and the quest
    // the counts belong to. A failed ASSERT in here leaves only this helper; the calling test
    // carries on.
    void Boot(Engine& engine) {
        engine.GetService<SaveSlotSystem>().SetStore(std::make_unique<DiskStore>(disk));
        ASSERT_TRUE(engine.GetService<QuestSystem>().LoadText("quests.json", kQuests));
    }
    // Engines are locals of the test bodies, so they are gone before the fixture destroys this.
    Disk disk;
};

// Asks for a save during Update and checks in LateUpdate that nothing was written yet.
class SaveButton final : public Component {
public:
    explicit SaveButton(Disk& d) : disk(d) {}
    void Update() override {
        if (!done) {
            // Two requests for the same slot in one frame must end in a single write.
            GetEngine().GetService<SaveSlotSystem>().SaveAtEndOfFrame(0);
            GetEngine().GetService<SaveSlotSystem>().SaveAtEndOfFrame(0);
        }
    }
    void LateUpdate() override {
        if (!done) {
            writesInLateUpdate = disk.writes;
            done = true;
        }
    }
    Disk& disk;
    // The test expects 0, so starting at -1 makes it fail if LateUpdate never ran.
    int writesInLateUpdate = -1;
    bool done = false;
};

// Within one StepFrame the button asks twice in Update and sees 0 writes in LateUpdate; by the
// time StepFrame returns there is 1 write, one log line and no pending save.
TEST_F(SaveSlotTest, EndOfFrameSaveWritesOnceAfterTheFrame) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Boot(engine);
    auto& button = engine.CreateObject("Button").AddComponent<SaveButton>(disk);
    engine.StepFrame();
    EXPECT_EQ(button.writesInLateUpdate, 0);
    EXPECT_EQ(disk.writes, 1);
    EXPECT_FALSE(engine.GetService<SaveSlotSystem>().IsSavePending(0));
    EXPECT_EQ(engine.GetLog().Count("Save slot 0 saved"), 1u);
}

TEST_F(SaveSlotTest, ImmediateSaveAndRestartRoundTrip) {
    {
        // The inner block destroys this Engine before the next one starts, so only the disk
        // carries the count of 2 across.
        Engine engine;
        Boot(engine);
        engine.GetService<MessageSystem>().Send("item:ikan");
        engine.GetService<MessageSystem>().Send("item:ikan");
        ASSERT_TRUE(engine.GetService<SaveSlotSystem>().SaveNow(0));
        EXPECT_EQ(disk.writes, 1);
    }
    Engine restarted;
    Boot(restarted);
    // Loading the quests alone gives 0, which proves that the 2 seen after Load comes from the
    // slot.
    EXPECT_EQ(restarted.GetService<QuestSystem>().Find("Nelayan")->counts[0], 0);
    ASSERT_TRUE(restarted.GetService<SaveSlotSystem>().Load(0));
    EXPECT_EQ(restarted.GetService<QuestSystem>().Find("Nelayan")->counts[0], 2);
    // A slot never written leaves progress alone.
    EXPECT_TRUE(restarted.GetService<SaveSlotSystem>().Load(4));
    EXPECT_EQ(restarted.GetService<QuestSystem>().Find("Nelayan")->counts[0], 2);
}

TEST_F(SaveSlotTest, FailedWriteIsReportedAndKeepsTheOldSlot) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Boot(engine);
    ASSERT_TRUE(engine.GetService<SaveSlotSystem>().SaveNow(0));
    const std::string before = disk.slots[0];
    // Moves progress from 0 to 1 after the first save, so a write that got through would differ
    // from the text kept in before.
    engine.GetService<MessageSystem>().Send("item:ikan");
    disk.failWrites = true;
    EXPECT_FALSE(engine.GetService<SaveSlotSystem>().SaveNow(0));
    EXPECT_TRUE(engine.GetLog().Contains("Save slot 0 was not saved: disk full"));
    EXPECT_EQ(disk.slots[0], before);
    errors.Expect({"Save slot 0 was not saved: disk full"});
}

// The count made before the refused Load must still be 1, so a slot that cannot be parsed does not
// reset progress. The error line is the one QuestSystem logs for unreadable progress.
TEST_F(SaveSlotTest, CorruptSlotIsRefused) {
    disk.slots[0] = "{broken";
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Boot(engine);
    engine.GetService<MessageSystem>().Send("item:ikan");
    EXPECT_FALSE(engine.GetService<SaveSlotSystem>().Load(0));
    EXPECT_EQ(engine.GetService<QuestSystem>().Find("Nelayan")->counts[0], 1);
    errors.Expect({"Quest progress: not a JSON object; the saved progress was not used"});
}

// Through a real database file, closed and reopened between two Engines as a program restart does.
TEST(SaveSlotDatabase, ProgressSurvivesARestartInTheSaveDatabase) {
    // The process id keeps test processes running at the same time out of each other's directory,
    // and clearing it first removes leftovers from an earlier process with the same id.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sorvi-quest-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        Engine engine;
        ASSERT_TRUE(engine.GetService<sorvi::storage::StorageService>().OpenDirectory(dir));
        ASSERT_TRUE(engine.GetService<QuestSystem>().LoadText("quests.json", kQuests));
        engine.GetService<MessageSystem>().Send("item:ikan");
        engine.GetService<SaveSlotSystem>().SaveAtEndOfFrame(0);
        // SaveAtEndOfFrame only marks the slot; the write happens when this frame ends.
        engine.StepFrame();
        EXPECT_TRUE(engine.GetLog().Contains("Save slot 0 saved"));
    }
    {
        Engine engine;
        ASSERT_TRUE(engine.GetService<sorvi::storage::StorageService>().OpenDirectory(dir));
        ASSERT_TRUE(engine.GetService<QuestSystem>().LoadText("quests.json", kQuests));
        ASSERT_TRUE(engine.GetService<SaveSlotSystem>().Load(0));
        EXPECT_EQ(engine.GetService<QuestSystem>().Find("Nelayan")->counts[0], 1);
        // The save manager's own groups are untouched by the slot's progress.
        std::map<std::string, std::string> group;
        // Slot 0 is kept in the group "quest.slot.0", and its whole progress takes up one entry
        // there.
        ASSERT_TRUE(engine.GetService<sorvi::storage::StorageService>()
                        .GetDatabase()
                        ->ReadGroup("quest.slot.0", group)
                        .Ok());
        EXPECT_EQ(group.size(), 1u);
    }
    std::filesystem::remove_all(dir);
}

// No directory is opened, so there is no database. Saving fails and says why, while loading
// succeeds without data, just as for a slot never written.
TEST(SaveSlotDatabase, WithoutADatabaseSavesFailLoudly) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    EXPECT_FALSE(engine.GetService<SaveSlotSystem>().SaveNow(0));
    EXPECT_TRUE(engine.GetLog().Contains("Save slot 0 was not saved: no save database is attached"));
    EXPECT_TRUE(engine.GetService<SaveSlotSystem>().Load(0));  // nothing to read: progress stays
    errors.Expect({"Save slot 0 was not saved: no save database is attached"});
}

}  // namespace
