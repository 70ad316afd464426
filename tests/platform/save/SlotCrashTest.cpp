// A program killed in the middle of saving leaves a whole slot: the old one or the new one.
//
// The everyday suite kills the saving child 30 times; `make test-crash` sets SORVI_SLOT_CRASH_RUNS=1000.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"
#include "platform/save/TestSaver.h"
#include "platform/storage/Program.h"
#include "platform/storage/TempDir.h"

namespace sorvi::save {
namespace {

constexpr int kSavers = 20;
constexpr int kDefaultRuns = 30;

int Runs() {
    const char* text = std::getenv("SORVI_SLOT_CRASH_RUNS");
    const int runs = text != nullptr ? std::atoi(text) : 0;
    return runs > 0 ? runs : kDefaultRuns;
}

// Saver i of generation g holds g as its level and a list of i + 4 * (g % 100) entries, each g: the
// records grow and shrink across saves, so a save rewrites pages of different sizes, and a record
// read back tells its generation both by its level and by its list.
size_t EntriesOf(int saver, int32_t generation) {
    return static_cast<size_t>(saver) + 4u * static_cast<size_t>(generation % 100);
}

// The child: saves slot 0 over and over, every saver holding the generation number, and reports each
// generation through the pipe once SaveSlot has returned. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int reportFd) {
    testing::Program program(dir);
    testing::Journal journal;
    std::vector<testing::TestSaver*> savers;
    for (int i = 0; i < kSavers; ++i) {
        savers.push_back(&program.Engine()
                              .CreateObject("Saver" + std::to_string(i))
                              .AddComponent<testing::TestSaver>(journal, "k"));
    }
    auto& manager = program.Engine().GetService<SaveManager>();
    // Go on from what an earlier child saved, so generations keep rising across kills.
    int32_t generation = 1;
    if (const std::string* record = manager.FindRecord(savers[0]->FullKey())) {
        if (auto rebuilt = RebuildRecord(*record, testing::TestSaver::Layout()); rebuilt.record) {
            generation = rebuilt.record->GetInt32("level") + 1;
        }
    }
    for (;; ++generation) {
        for (int i = 0; i < kSavers; ++i) {
            savers[static_cast<size_t>(i)]->level = generation;
            savers[static_cast<size_t>(i)]->slots.assign(EntriesOf(i, generation), generation);
        }
        journal.clear();
        if (!manager.SaveSlot(0)) {
            _exit(3);
        }
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) {
            _exit(4);
        }
    }
}

// The generation the slot holds when every saver's record is whole and of one generation; otherwise
// nothing, with `problem` saying what is wrong.
std::optional<int32_t> WholeGeneration(const std::map<std::string, std::string>& slot, std::string& problem) {
    if (slot.size() != static_cast<size_t>(kSavers)) {
        problem =
            "the slot holds " + std::to_string(slot.size()) + " records, not " + std::to_string(kSavers);
        return std::nullopt;
    }
    std::set<int32_t> generations;
    for (int i = 0; i < kSavers; ++i) {
        const auto it = slot.find("Saver" + std::to_string(i) + "_TestSaver_k");
        if (it == slot.end()) {
            problem = "saver " + std::to_string(i) + " has no record";
            return std::nullopt;
        }
        const RebuildResult rebuilt = RebuildRecord(it->second, testing::TestSaver::Layout());
        if (!rebuilt.record) {
            problem = it->first + ": " + rebuilt.error;
            return std::nullopt;
        }
        const int32_t level = rebuilt.record->GetInt32("level");
        const RecordList& entries = rebuilt.record->GetList("slots");
        bool listMatches = entries.size() == EntriesOf(i, level);
        for (const Record& entry : entries) {
            listMatches = listMatches && entry.GetInt32("Index") == level;
        }
        if (!listMatches) {
            problem = it->first + ": its list is not the one of generation " + std::to_string(level);
            return std::nullopt;
        }
        generations.insert(level);
    }
    if (generations.size() != 1) {
        problem = "the slot mixes generations " + std::to_string(*generations.begin()) + " to " +
                  std::to_string(*generations.rbegin());
        return std::nullopt;
    }
    return *generations.begin();
}

TEST(SlotCrashTest, AKilledSaveLeavesTheOldSlotOrTheNewOneWhole) {
    const int runs = Runs();
    testing::TempDir dir;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int kills = 0;
    int old = 0;
    int fresh = 0;
    std::vector<std::string> failures;

    for (int run = 0; run < runs && failures.size() < 10; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(dir.Path(), fds[1]);
        }
        close(fds[1]);
        // Kill only after one save has landed, at a random moment in a later one.
        int32_t last = 0;
        ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last)) << "run " << run;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        ++kills;
        for (int32_t next; read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next);) {
            last = next;
        }
        close(fds[0]);

        const std::string where = "run " + std::to_string(run) + ": ";
        testing::Program program(dir.Path());
        if (!program.Engine().GetLog().Lines().empty()) {
            failures.push_back(where + "opening said: " + program.Engine().GetLog().Lines()[0].text);
            continue;
        }
        if (storage::Status check = program.Database().CheckIntegrity(); !check.Ok()) {
            failures.push_back(where + check.error);
            continue;
        }
        std::map<std::string, std::string> slot;
        if (storage::Status read = program.Database().ReadGroup(SaveManager::SlotGroup(0), slot);
            !read.Ok()) {
            failures.push_back(where + read.error);
            continue;
        }
        std::string problem;
        const std::optional<int32_t> found = WholeGeneration(slot, problem);
        if (!found) {
            failures.push_back(where + problem);
        } else if (*found == last) {
            ++old;
        } else if (*found == last + 1) {
            ++fresh;  // the save in flight had committed when the kill came
        } else {
            failures.push_back(where + "found generation " + std::to_string(*found) + ", last done " +
                               std::to_string(last));
        }
    }
    std::printf("slot crash-kill: %d kills, %d old, %d new, %zu failures\n", kills, old, fresh,
                failures.size());
    for (const std::string& failure : failures) {
        ADD_FAILURE() << failure;
    }
    EXPECT_EQ(kills, runs);
    EXPECT_EQ(old + fresh, kills);
}

}  // namespace
}  // namespace sorvi::save
