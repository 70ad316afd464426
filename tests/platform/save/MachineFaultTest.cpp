// When the machine fails storage (a full or read-only disk, a database another process holds, a save
// folder that is a file), the game says so in one line naming the file and the cause, goes on, reports
// nothing as saved that was not, and the last save stays whole on the disk.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/save/SaveManager.h"
#include "platform/save/TestSaver.h"
#include "platform/storage/FaultyDisk.h"
#include "platform/storage/Program.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempDir.h"

namespace sorvi::save {
namespace {

using testing::FaultyDisk;
using Fault = FaultyDisk::Fault;

// The level slot 0 holds for the test saver "Saver", read straight from the file by a fresh program.
std::optional<int32_t> SavedLevel(const std::filesystem::path& dir) {
    testing::Program program(dir);
    const std::string* record = program.Engine().GetService<SaveManager>().FindRecord("Saver_TestSaver_k");
    if (record == nullptr) {
        return std::nullopt;
    }
    auto rebuilt = RebuildRecord(*record, testing::TestSaver::Layout());
    return rebuilt.record ? std::optional(rebuilt.record->GetInt32("level")) : std::nullopt;
}

// The one error line the log holds, or a failure naming what it holds.
::testing::AssertionResult OneErrorNaming(const runtime::Log& log, const std::string& path,
                                          const std::string& cause) {
    if (log.Lines().size() != 1 || log.Lines()[0].kind != runtime::LogKind::Error) {
        auto failure = ::testing::AssertionFailure() << "expected one error line, found:";
        for (const auto& line : log.Lines()) {
            failure << "\n  " << line.text;
        }
        return failure;
    }
    const std::string& text = log.Lines()[0].text;
    if (text.find(path) == std::string::npos || text.find(cause) == std::string::npos) {
        return ::testing::AssertionFailure() << "'" << text << "' does not name " << path << " and " << cause;
    }
    return ::testing::AssertionSuccess();
}

struct DiskFaultCase {
    const char* name;
    Fault fault;
    const char* writeCause;  // what a refused write says
    const char* openCause;   // what a refused new database says
};

const DiskFaultCase kDiskFaults[] = {
    {"Full", Fault::Full, "database or disk is full", "database or disk is full"},
    {"ReadOnly", Fault::ReadOnly, "disk I/O error", "Read-only file system"},
};

class DiskFaultTest : public ::testing::TestWithParam<DiskFaultCase> {};

TEST_P(DiskFaultTest, ASaveThatFailsSaysSoOnceAndTheLastSaveStays) {
    testing::TempDir dir;
    FaultyDisk disk;
    const std::string file = (dir / "sorvi.db").string();
    {
        testing::Program program(dir.Path());
        testing::Journal journal;
        auto& saver = program.Engine().CreateObject("Saver").AddComponent<testing::TestSaver>(journal, "k");
        auto& manager = program.Engine().GetService<SaveManager>();
        saver.level = 1;
        ASSERT_TRUE(manager.SaveSlot(0));
        EXPECT_EQ(saver.written, 1);

        disk.Set(GetParam().fault);
        saver.level = 2;
        EXPECT_FALSE(manager.SaveSlot(0)) << "a save the disk refused is not reported as written";
        EXPECT_EQ(saver.written, 1) << "nor told to its savers";
        EXPECT_TRUE(OneErrorNaming(program.Engine().GetLog(), file, GetParam().writeCause));
        program.Engine().GetLog().Clear();
        EXPECT_FALSE(program.Engine().GetService<storage::StoredSettings>().SetInt("musik0", 1));
        EXPECT_TRUE(OneErrorNaming(program.Engine().GetLog(), file, GetParam().writeCause));

        // The game goes on, and its save lands once the disk takes writes again.
        program.Engine().GetLog().Clear();
        program.Engine().RunFrames(3);
        EXPECT_TRUE(program.Engine().GetLog().Lines().empty());
        disk.Set(Fault::None);
        EXPECT_EQ(SavedLevel(dir.Path()), 1) << "the refused save left the last one whole";
        saver.level = 3;
        EXPECT_TRUE(manager.SaveSlot(0));
        EXPECT_EQ(saver.written, 2);
    }
    EXPECT_EQ(SavedLevel(dir.Path()), 3);
}

TEST_P(DiskFaultTest, NoDatabaseCanBeStartedOnIt) {
    testing::TempDir dir;
    FaultyDisk disk;
    disk.Set(GetParam().fault);
    runtime::Log log;
    EXPECT_EQ(storage::Database::OpenInDirectory(dir.Path(), log), nullptr);
    EXPECT_TRUE(OneErrorNaming(log, (dir / "sorvi.db").string(), GetParam().openCause));
}

INSTANTIATE_TEST_SUITE_P(Disks, DiskFaultTest, ::testing::ValuesIn(kDiskFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MachineFaultTest, AReadOnlyDiskUnderAnEarlierSaveIsNeverMovedAside) {
    testing::TempDir dir;
    {
        testing::Program program(dir.Path());
        testing::Journal journal;
        auto& saver = program.Engine().CreateObject("Saver").AddComponent<testing::TestSaver>(journal, "k");
        saver.level = 7;
        ASSERT_TRUE(program.Engine().GetService<SaveManager>().SaveSlot(0));
    }
    {
        FaultyDisk disk;
        disk.Set(Fault::ReadOnly);
        runtime::Log log;
        auto db = storage::Database::OpenInDirectory(dir.Path(), log);
        if (db != nullptr) {
            // Opened to read: the saves are there, a write is refused with its line.
            std::map<std::string, std::string> slot;
            EXPECT_TRUE(db->ReadGroup(SaveManager::SlotGroup(0), slot).Ok());
            EXPECT_EQ(slot.size(), 1u);
            EXPECT_FALSE(db->ReplaceGroup(SaveManager::SlotGroup(0), {}).Ok());
        } else {
            EXPECT_TRUE(OneErrorNaming(log, (dir / "sorvi.db").string(), "Read-only file system"));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "sorvi.db.broken-1"));
    EXPECT_EQ(SavedLevel(dir.Path()), 7);
}

TEST(MachineFaultTest, ADatabaseAnotherProcessHoldsRefusesTheSaveUntilItLetsGo) {
    testing::TempDir dir;
    const std::string file = (dir / "sorvi.db").string();
    testing::Program program(dir.Path());
    testing::Journal journal;
    auto& saver = program.Engine().CreateObject("Saver").AddComponent<testing::TestSaver>(journal, "k");
    auto& manager = program.Engine().GetService<SaveManager>();
    saver.level = 1;
    ASSERT_TRUE(manager.SaveSlot(0));

    // The other process takes the write lock, says so, and holds it until told to let go.
    int held[2];
    int release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        char byte = 0;
        const bool locked = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        byte = locked ? 'L' : 'F';
        if (write(held[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1) {
            _exit(2);
        }
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(locked ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(read(held[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'L') << "the other process could not take the lock";

    program.Engine().GetLog().Clear();
    saver.level = 2;
    EXPECT_FALSE(manager.SaveSlot(0));
    EXPECT_TRUE(OneErrorNaming(program.Engine().GetLog(), file, "another process is using the file"));
    program.Engine().GetLog().Clear();
    program.Engine().RunFrames(3);
    EXPECT_TRUE(program.Engine().GetLog().Lines().empty());
    EXPECT_EQ(SavedLevel(dir.Path()), 1);

    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {held[0], held[1], release[0], release[1]}) {
        close(fd);
    }
    saver.level = 3;
    EXPECT_TRUE(manager.SaveSlot(0));
    EXPECT_EQ(SavedLevel(dir.Path()), 3);
}

TEST(MachineFaultTest, ASaveFolderThatIsAFileIsNamedAndLeftAlone) {
    testing::TempDir dir;
    const std::filesystem::path folder = dir / "saves";
    std::ofstream(folder) << "not a folder";
    runtime::Engine engine;
    auto db = storage::Database::OpenInDirectory(folder, engine.GetLog());
    EXPECT_EQ(db, nullptr);
    EXPECT_TRUE(OneErrorNaming(engine.GetLog(), folder.string(), "is a file, not a folder"));
    std::ifstream in(folder);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder");

    // Without a database the game plays on; a save says it was not written.
    engine.GetLog().Clear();
    engine.RunFrames(3);
    EXPECT_FALSE(engine.GetService<SaveManager>().SaveSlot(0));
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(engine.GetLog().Lines()[0].text, "Save slot 0 was not written: no save database is open");
}

}  // namespace
}  // namespace sorvi::save
