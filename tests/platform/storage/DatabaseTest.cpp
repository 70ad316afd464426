/*
 * Runs the save database against real files in a throwaway folder, then judges it by what a
 * reopened database or the raw bytes on disk hold. Two tables of bad files each feed a
 * parameterized test: a row's `make` function plants something unusable, the test keeps its bytes,
 * opens the path, and expects a working new database with the old content beside it under a
 * `.broken-N` name. The bytes must be read before the open, because the open moves the file. Plain
 * SQLite calls and byte copies produce states that are not reached through Database. The log
 * handed to each open is part of the result: its line count, kinds and text are checked.
 */
#include "platform/storage/Database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/storage/SaveDirectory.h"
#include "platform/storage/TempDir.h"

namespace sorvi::storage {
namespace {

namespace fs = std::filesystem;
using runtime::Log;
using runtime::LogKind;

// Reads through stream buffer iterators, which skip no whitespace and keep zero bytes, so binary
// files compare exactly. A file that cannot be opened gives an empty string, the same as an empty
// file; callers that must tell the two apart check for that themselves.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are in place before
// the caller opens the path with anything else.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Works through its own connection, apart from any Database. A failed ASSERT leaves only this
// function: the failure is recorded, but the caller carries on.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // When the last connection to a database in write-ahead mode closes, SQLite folds the log into
    // the main file, so a caller that reads the file's bytes next sees the change there.
    sqlite3_close(db);
}

size_t CountKind(const Log& log, LogKind kind) {
    size_t n = 0;
    for (const auto& line : log.Lines()) {
        n += line.kind == kind ? 1 : 0;
    }
    return n;
}

// A database that takes writes and gives them back.
void ExpectUsable(Database& db) {
    ASSERT_TRUE(db.WriteSetting("probe", StoredValue(7)).Ok());
    std::optional<StoredValue> value;
    ASSERT_TRUE(db.ReadSetting("probe", value).Ok());
    ASSERT_TRUE(value.has_value());
    // std::get throws if the value came back as another type, so this checks the stored type as
    // well as the number.
    EXPECT_EQ(std::get<int32_t>(*value), 7);
}

TEST(DatabaseTest, WritesSurviveClosingAndReopening) {
    testing::TempDir dir;
    Log log;
    {
        // The block ends this handle before the second open, so the reads further down have to
        // come from the file and not from the first object's memory.
        auto db = Database::OpenInDirectory(dir.Path(), log);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->Path(), dir / "sorvi.db");
        ASSERT_TRUE(db->WriteSetting("musik0", StoredValue(0.35f)).Ok());
        ASSERT_TRUE(db->ReplaceGroup("save.slot.0", {{"a", "1"}, {"b", "2"}}).Ok());
        ASSERT_TRUE(db->WriteEntry("engine", "qualityLevel", "High").Ok());
    }
    auto db = Database::OpenInDirectory(dir.Path(), log);
    ASSERT_NE(db, nullptr);
    std::optional<StoredValue> setting;
    ASSERT_TRUE(db->ReadSetting("musik0", setting).Ok());
    ASSERT_TRUE(setting.has_value());
    // Compared exactly on purpose: 0.35 has no exact binary form, so any rounding between writing
    // and reading would show here.
    EXPECT_EQ(std::get<float>(*setting), 0.35f);
    std::map<std::string, std::string> group;
    ASSERT_TRUE(db->ReadGroup("save.slot.0", group).Ok());
    EXPECT_EQ(group, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    std::optional<std::string> entry;
    ASSERT_TRUE(db->ReadEntry("engine", "qualityLevel", entry).Ok());
    EXPECT_EQ(entry, "High");
    // Both opens wrote to this log, so neither creating a new file nor reopening a good one may
    // report anything.
    EXPECT_TRUE(log.Lines().empty());
}

// A broken disk belongs to its database alone: the other database writes on, the broken one refuses
// every write while still reading what it holds, and once healed writes again, the refused write
// never having reached the file.
struct DiskFaultCase {
    const char* name;
    DiskFault fault;
    // Text that the refused write's error must contain. Both rows use SQLite's own messages for
    // the two conditions, so the cause has to reach the caller through Status.
    const char* cause;
};

class DatabaseDiskFaultTest : public ::testing::TestWithParam<DiskFaultCase> {};

TEST_P(DatabaseDiskFaultTest, FailsOnlyItsOwnDatabaseUntilHealed) {
    testing::TempDir broken;
    testing::TempDir healthy;
    Log log;
    auto db = Database::OpenInDirectory(broken.Path(), log);
    // A second database in the same process, open at the same time, would show a fault that leaked
    // through shared state.
    auto other = Database::OpenInDirectory(healthy.Path(), log);
    ASSERT_NE(db, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(db->ReplaceGroup("save.slot.0", {{"level", "1"}}).Ok());

    db->SetDiskFault(GetParam().fault);
    EXPECT_EQ(db->GetDiskFault(), GetParam().fault);
    const Status refused = db->ReplaceGroup("save.slot.0", {{"level", "2"}});
    EXPECT_FALSE(refused.Ok());
    EXPECT_NE(refused.error.find(GetParam().cause), std::string::npos) << refused.error;
    EXPECT_FALSE(db->WriteSetting("musik0", StoredValue(0.5f)).Ok());
    EXPECT_TRUE(other->ReplaceGroup("save.slot.0", {{"level", "9"}}).Ok());
    std::map<std::string, std::string> slot;
    ASSERT_TRUE(db->ReadGroup("save.slot.0", slot).Ok());
    // The group still reads as level 1: a refused replace may leave neither the new value 2 nor a
    // group already emptied for it.
    EXPECT_EQ(slot, (std::map<std::string, std::string>{{"level", "1"}}));

    db->SetDiskFault(DiskFault::None);
    ASSERT_TRUE(db->ReplaceGroup("save.slot.0", {{"level", "3"}}).Ok());
    // The handle is dropped before the folder is opened again, so level 3 is read from the file
    // and not from the connection that wrote it.
    db.reset();
    auto reopened = Database::OpenInDirectory(broken.Path(), log);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->ReadGroup("save.slot.0", slot).Ok());
    EXPECT_EQ(slot, (std::map<std::string, std::string>{{"level", "3"}}));
    EXPECT_TRUE(reopened->CheckIntegrity().Ok());
}

// The last argument turns each row's name into the test's suffix. GoogleTest accepts only letters,
// digits and underscores there, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Disks, DatabaseDiskFaultTest,
                         ::testing::Values(DiskFaultCase{"ReadOnly", DiskFault::ReadOnly, "disk I/O error"},
                                           DiskFaultCase{"Full", DiskFault::Full,
                                                         "database or disk is full"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseTest, ReplaceGroupReplacesOnlyThatGroup) {
    testing::TempDir dir;
    Log log;
    auto db = Database::OpenInDirectory(dir.Path(), log);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->ReplaceGroup("save.slot.0", {{"old", "x"}, {"kept", "1"}}).Ok());
    ASSERT_TRUE(db->ReplaceGroup("save.slot.1", {{"other", "y"}}).Ok());
    // One call covers three outcomes: "old" is not in the new map and must vanish, "kept" changes
    // from 1 to 2, and "new" appears. Group 1, written in between, must stay as it is.
    ASSERT_TRUE(db->ReplaceGroup("save.slot.0", {{"kept", "2"}, {"new", "z"}}).Ok());

    std::map<std::string, std::string> slot0;
    std::map<std::string, std::string> slot1;
    // Filled beforehand so that a read which merely leaves the map alone would fail: a group that
    // was never written must read as Ok and clear the output.
    std::map<std::string, std::string> missing{{"stale", "data"}};
    ASSERT_TRUE(db->ReadGroup("save.slot.0", slot0).Ok());
    ASSERT_TRUE(db->ReadGroup("save.slot.1", slot1).Ok());
    ASSERT_TRUE(db->ReadGroup("save.slot.7", missing).Ok());
    EXPECT_EQ(slot0, (std::map<std::string, std::string>{{"kept", "2"}, {"new", "z"}}));
    EXPECT_EQ(slot1, (std::map<std::string, std::string>{{"other", "y"}}));
    EXPECT_TRUE(missing.empty());
}

TEST(DatabaseTest, KeysAndTextAreDataNotSql) {
    testing::TempDir dir;
    Log log;
    auto db = Database::OpenInDirectory(dir.Path(), log);
    ASSERT_NE(db, nullptr);
    // Pasted into SQL text, this would close the string literal and run a second statement. It
    // serves as both group name and key, so both have to be bound as values.
    const std::string nasty = "x'); DROP TABLE entries; --";
    // The length is given because a string built from a plain char pointer would stop at the zero
    // and hold only "a". All three bytes must come back, which fails if text is measured by its
    // terminator anywhere on the way.
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(db->ReplaceGroup(nasty, {{nasty, withNul}}).Ok());
    std::map<std::string, std::string> group;
    ASSERT_TRUE(db->ReadGroup(nasty, group).Ok());
    EXPECT_EQ(group, (std::map<std::string, std::string>{{nasty, withNul}}));
}

struct BadFileCase {
    const char* name;
    // Puts something unusable at `file` (the folder exists).
    std::function<void(const fs::path& file, Log& log)> make;
    // Tells the test how to compare afterwards: a directory has no bytes of its own to read, so
    // the file inside it is checked instead.
    bool isDirectory;
};

const BadFileCase kBadFiles[] = {
    {"Garbage",
     [](const fs::path& file, Log&) { WriteBytes(file, std::string(5000, 'G') + "not a database"); }, false},
    {"DamagedSchemaPage",
     [](const fs::path& file, Log& log) {
         {
             // The inner block closes this database before its bytes are read, so the damage is
             // done to a complete file that nothing holds open.
             auto db = Database::Open(file, log);
             ASSERT_NE(db, nullptr);
             ASSERT_TRUE(db->ReplaceGroup("save.slot.0", {{"k", std::string(3000, 'v')}}).Ok());
         }
         std::string bytes = ReadBytes(file);
         // Guards the loop, which writes up to index 4095, and shows that there is content beyond
         // the damaged part.
         ASSERT_GT(bytes.size(), 4096u);
         // The first 100 bytes are SQLite's file header and stay intact, so the file still looks
         // like a database. The other 3996 bytes of the first 4096 are overwritten, which ruins
         // the start of the schema table, so the trouble shows only once the schema is read.
         for (size_t i = 100; i < 4096; ++i) {
             bytes[i] = static_cast<char>(0xAB);
         }
         WriteBytes(file, bytes);
     },
     false},
    {"AnotherProgramsDatabase",
     [](const fs::path& file, Log&) { RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"); },
     false},
    {"NewerSchema",
     [](const fs::path& file, Log& log) {
         { ASSERT_NE(Database::Open(file, log), nullptr); }
         // SQLite leaves user_version to the application. The rest of the file is just as Open
         // made it, so this number alone must make the file unusable.
         RunSql(file, "PRAGMA user_version = 99;");
     },
     false},
    {"DirectoryInTheWay",
     [](const fs::path& file, Log&) {
         fs::create_directories(file);
         WriteBytes(file / "inside.txt", "keep me");
     },
     true},
};

class BadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFileTest, IsMovedAsideWithOneLineAndAFreshDatabaseStarts) {
    testing::TempDir dir;
    const fs::path file = dir / "sorvi.db";
    // Some rows open a Database themselves while setting up. Their lines go to a separate log, so
    // the count of one line below covers only the open under test.
    Log setupLog;
    GetParam().make(file, setupLog);
    // Taken before the open, since afterwards a new database stands at this path.
    const std::string before = GetParam().isDirectory ? std::string() : ReadBytes(file);

    Log log;
    auto db = Database::Open(file, log);
    ASSERT_NE(db, nullptr);
    ExpectUsable(*db);

    const fs::path aside = dir / "sorvi.db.broken-1";
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    // The trailing space matters: "sorvi.db" is also the start of "sorvi.db.broken-1", so without
    // it the moved file's path alone would satisfy a search for the original path.
    EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    EXPECT_EQ(CountKind(log, LogKind::Error), 0u);
    if (GetParam().isDirectory) {
        EXPECT_EQ(ReadBytes(aside / "inside.txt"), "keep me");
    } else {
        EXPECT_EQ(ReadBytes(aside), before) << "the bad file must be kept as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseTest, MovingAsideNeverOverwritesAnEarlierBrokenFile) {
    testing::TempDir dir;
    const fs::path file = dir / "sorvi.db";
    // The first number is taken, so the bad file has to go to broken-2 and this one must keep its
    // content.
    WriteBytes(dir / "sorvi.db.broken-1", "first broken file");
    WriteBytes(file, std::string(2000, 'x'));
    Log log;
    auto db = Database::Open(file, log);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(ReadBytes(dir / "sorvi.db.broken-1"), "first broken file");
    EXPECT_EQ(ReadBytes(dir / "sorvi.db.broken-2"), std::string(2000, 'x'));
}

// The companions of a bad file may hold its only copy of the last commits: they go aside with it,
// byte for byte, and the file itself is not written to on the way (no checkpoint into it).
struct CompanionCase {
    const char* name;
    // Leaves a bad `file` with companions beside it (the folder exists).
    std::function<void(const testing::TempDir& dir, const fs::path& file)> make;
    // Suffixes of the files that must stand beside the moved file afterwards, added to its new
    // name.
    std::vector<const char*> companions;
};

// A crash snapshot: the files of a database still open, whose last commit (a newer schema version)
// lives only in its write-ahead log.
void MakeNewerSchemaInTheLog(const testing::TempDir& dir, const fs::path& file) {
    const fs::path live = dir / "live";
    fs::create_directories(live);
    Log log;
    // Stays open until the copies are made. Closing the last connection would move the log into
    // the main file and delete it, and the case would lose the very state it needs.
    auto db = Database::OpenInDirectory(live, log);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->ReplaceGroup("save.slot.0", {{"k", "the last save"}}).Ok());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((live / "sorvi.db").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA user_version = 99;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The empty suffix stands for the main file. All three are copied while both connections are
    // still open, so the version change remains in the copied log.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::copy_file(live / (std::string("sorvi.db") + suffix), file.string() + suffix);
    }
    sqlite3_close(raw);
}

const CompanionCase kCompanionCases[] = {
    {"NewerSchemaInTheLog", MakeNewerSchemaInTheLog, {"-wal", "-shm"}},
    {"GarbageWithEveryCompanion",
     [](const testing::TempDir&, const fs::path& file) {
         WriteBytes(file, std::string(5000, 'G'));
         WriteBytes(file.string() + "-wal", "log bytes");
         WriteBytes(file.string() + "-shm", "index bytes");
         WriteBytes(file.string() + "-journal", "journal bytes");
     },
     {"-wal", "-shm", "-journal"}},
};

class BadFileCompanionTest : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(BadFileCompanionTest, AreMovedAsideWithTheFile) {
    testing::TempDir dir;
    const fs::path file = dir / "sorvi.db";
    GetParam().make(dir, file);
    // An ASSERT inside `make` returns only from `make`. Without this check the test would go on
    // with files that were never planted.
    if (HasFatalFailure()) {
        return;
    }
    const std::string before = ReadBytes(file);
    const std::string logBefore = ReadBytes(file.string() + "-wal");
    // A missing log would also read as an empty string, and the comparison after the move would
    // then match two empty strings and prove nothing.
    ASSERT_FALSE(logBefore.empty());

    Log log;
    auto db = Database::Open(file, log);
    ASSERT_NE(db, nullptr);
    ExpectUsable(*db);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].kind, LogKind::Warning);

    const std::string aside = (dir / "sorvi.db.broken-1").string();
    // Compared as a whole: a database file printed byte by byte would drown the report.
    EXPECT_TRUE(ReadBytes(aside) == before) << "the bad file must be kept as it was";
    EXPECT_TRUE(ReadBytes(aside + "-wal") == logBefore) << "its log must go aside unchanged";
    for (const char* companion : GetParam().companions) {
        EXPECT_TRUE(fs::exists(aside + companion)) << companion;
    }
    // Only the journal is checked at the old path: the new database is open and may have a -wal
    // and -shm of its own there. A journal left behind would carry the name SQLite looks for
    // beside the new file.
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileCompanionTest, ::testing::ValuesIn(kCompanionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseTest, AnEmptyFileIsAFreshDatabaseNotABrokenOne) {
    testing::TempDir dir;
    // SQLite takes a file of zero length for a database with nothing in it yet, so there is no
    // content to preserve and nothing to report.
    WriteBytes(dir / "sorvi.db", "");
    Log log;
    auto db = Database::Open(dir / "sorvi.db", log);
    ASSERT_NE(db, nullptr);
    ExpectUsable(*db);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(dir / "sorvi.db.broken-1"));
}

TEST(DatabaseTest, AFolderThatCannotBeMadeGivesNoDatabaseAndAnErrorLine) {
    testing::TempDir dir;
    // A regular file in the middle of the path stops folder creation for every user, while a
    // permission bit would not stop root.
    WriteBytes(dir / "blocker", "a file where a folder should be");
    Log log;
    auto db = Database::Open(dir / "blocker" / "saves" / "sorvi.db", log);
    EXPECT_EQ(db, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].kind, LogKind::Error);
    EXPECT_NE(log.Lines()[0].text.find((dir / "blocker" / "saves").string()), std::string::npos);
    // The obstacle stands above the database path, not at it, so it must be neither moved aside
    // nor replaced.
    EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where a folder should be");
}

TEST(DatabaseTest, DefaultSaveDirectoryFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because later setenv calls may invalidate the pointers getenv returned.
    // After this the pointers serve only to tell whether a variable was set.
    const std::string keepXdg = oldXdg != nullptr ? oldXdg : "";
    const std::string keepHome = oldHome != nullptr ? oldHome : "";

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(DefaultSaveDirectory(), fs::path("/data/xdg/sorvi"));
    // A relative path does not count as a data folder, so the result must fall back to HOME just
    // as it does with the variable unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DefaultSaveDirectory(), fs::path("/home/p/.local/share/sorvi"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultSaveDirectory(), fs::path("/home/p/.local/share/sorvi"));

    // The checks above use EXPECT, which does not return, so this restoring is reached even after
    // a failure. XDG_DATA_HOME is already unset here, so nothing is left to do if it was absent at
    // the start.
    if (oldXdg != nullptr) {
        setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    }
    if (oldHome != nullptr) {
        setenv("HOME", keepHome.c_str(), 1);
    }
}

}  // namespace
}  // namespace sorvi::storage
