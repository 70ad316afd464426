// A program killed in the middle of saving leaves a whole slot: the old one or the new one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"
#include "platform/save/TestSaver.h"
#include "platform/storage/Program.h"
#include "platform/storage/TempDir.h"

namespace sorvi::save {
namespace {

constexpr int kSavers = 20;
constexpr int kRuns = 30;

// The child: saves slot 0 over and over, every saver holding the generation number, and reports each
// generation through the pipe once SaveSlot has returned. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int reportFd) {
    testing::Program program(dir);
    testing::Journal journal;
    std::vector<testing::TestSaver*> savers;
    for (int i = 0; i < kSavers; ++i) {
        auto& saver = program.Engine()
                          .CreateObject("Saver" + std::to_string(i))
                          .AddComponent<testing::TestSaver>(journal, "k");
        saver.slots.assign(static_cast<size_t>(i), i);  // records of different sizes
        savers.push_back(&saver);
    }
    auto& manager = program.Engine().GetService<SaveManager>();
    for (int32_t generation = 1;; ++generation) {
        for (auto* saver : savers) {
            saver->level = generation;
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

TEST(SlotCrashTest, AKilledSaveLeavesTheOldSlotOrTheNewOneWhole) {
    testing::TempDir dir;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int32_t lastDone = 0;

    for (int run = 0; run < kRuns; ++run) {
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
        for (int32_t next; read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next);) {
            last = next;
        }
        close(fds[0]);

        testing::Program program(dir.Path());
        std::map<std::string, std::string> slot;
        ASSERT_TRUE(program.Database().ReadGroup(SaveManager::SlotGroup(0), slot).Ok());
        EXPECT_TRUE(program.Engine().GetLog().Lines().empty())
            << "a killed save must not leave a broken file";
        ASSERT_EQ(slot.size(), static_cast<size_t>(kSavers)) << "run " << run;
        std::set<int32_t> generations;
        for (const auto& [key, text] : slot) {
            const RebuildResult record = RebuildRecord(text, testing::TestSaver::Layout());
            ASSERT_TRUE(record.record.has_value()) << key << ": " << record.error;
            generations.insert(record.record->GetInt32("level"));
        }
        ASSERT_EQ(generations.size(), 1u) << "run " << run << ": the slot mixes saves";
        const int32_t found = *generations.begin();
        // The last save reported done is there, or the one in flight when the kill came.
        EXPECT_TRUE(found == last || found == last + 1)
            << "run " << run << ": found " << found << ", last done " << last;
        lastDone = last;
    }
    EXPECT_GT(lastDone, 0);
}

}  // namespace
}  // namespace sorvi::save
