/*
 * Checks how a spawner picks a random group of monsters to leave switched on. Group builds an
 * engine, the monsters and the spawner, then waits, so that a test can set fields and queue random
 * draws before Run steps the first frame. In that frame the spawner settles the count, stores it
 * back in BatasMusuh, draws distinct numbers into DataAcak and switches the monsters accordingly.
 * The tests compare those fields with the monsters that are really on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/CaseName.h"
#include "common/ErrorLines.h"
#include "game/enemies/SpawnerMusuh.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

// A spawner over `candidates` monsters in a fresh engine of the given seed; nothing runs until Run.
struct Group {
    // The seed goes into the engine, so the same arguments give the same draws on each run.
    Group(int candidates, bool rolled, int32_t bound, uint64_t seed = 0)
        : engine(runtime::EngineSettings{.seed = seed}) {
        // Both lists are filled in the same order, so monsters[i] starts out as entry i of
        // ObjectMusuh.
        for (int i = 0; i < candidates; ++i) {
            monsters.push_back(&engine.CreateObject("Musuh" + std::to_string(i)));
            spawner.ObjectMusuh.emplace_back(monsters.back());
        }
        spawner.DataRandom = rolled;
        spawner.BatasMusuh = bound;
    }

    // The spawner acts in this first frame, so bounds, entries and queued draws must be in place
    // before the call.
    void Run() { engine.StepFrame(); }

    std::vector<int32_t> On() const {
        std::vector<int32_t> on;
        for (size_t i = 0; i < monsters.size(); ++i) {
            if (monsters[i]->IsActiveSelf()) {
                // Numbers start at 1, as in DataAcak: the monster at index 0 is reported as 1. The
                // result is in ascending order.
                on.push_back(static_cast<int32_t>(i) + 1);
            }
        }
        return on;
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // A separate list, so a monster can still be checked after its entry in ObjectMusuh has been
    // cleared.
    std::vector<runtime::GameObject*> monsters;
    SpawnerMusuh& spawner = engine.CreateObject("Spawner").AddComponent<SpawnerMusuh>();
};

struct CountCase {
    const char* name;
    int candidates;
    bool rolled;
    int32_t bound;
    std::set<int32_t> counts;  // every count that may come out; over many seeds each one does
};

class SpawnerCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(SpawnerCounts, SwitchesOnThatManyDistinctMonsters) {
    const CountCase& c = GetParam();
    std::set<int32_t> seen;
    // Enough seeds for each count in a small range to turn up, and because they are fixed the
    // outcome does not vary between runs.
    for (uint64_t seed = 0; seed < 200; ++seed) {
        Group group(c.candidates, c.rolled, c.bound, seed);
        group.Run();
        // BatasMusuh goes in as the set count or the roll's upper bound and comes out as the count
        // used.
        const int32_t count = group.spawner.BatasMusuh;
        ASSERT_TRUE(c.counts.contains(count)) << "count " << count << ", seed " << seed;
        seen.insert(count);
        std::vector<int32_t> chosen = group.spawner.DataAcak;
        ASSERT_EQ(chosen.size(), static_cast<size_t>(count));
        // DataAcak keeps the order of drawing, so a copy is sorted to match the ascending list
        // from On.
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(group.On(), chosen) << "exactly the chosen entries are on, each once; seed " << seed;
        // With a count of zero DataAcak is empty and has no last element to read. Otherwise rand
        // still holds the last number drawn.
        if (count > 0) {
            EXPECT_EQ(group.spawner.rand, group.spawner.DataAcak.back());
        }
    }
    EXPECT_EQ(seen, c.counts) << "every count in the range comes out";
}

// A rolled count runs from a third of the candidates, rounded down, up to but not including the
// bound: nine with bound 7 gives 3 to 6, and two with bound 2 gives 0 or 1. Where both ends are 3,
// the count is 3.
INSTANTIATE_TEST_SUITE_P(Groups, SpawnerCounts,
                         ::testing::Values(CountCase{"nine set to four", 9, false, 4, {4}},
                                           CountCase{"nine set to zero", 9, false, 0, {0}},
                                           CountCase{"nine set to nine", 9, false, 9, {9}},
                                           CountCase{"nine rolled below seven", 9, true, 7, {3, 4, 5, 6}},
                                           CountCase{"nine rolled with equal bounds", 9, true, 3, {3}},
                                           CountCase{"two set to two", 2, false, 2, {2}},
                                           CountCase{"two rolled below two", 2, true, 2, {0, 1}},
                                           CountCase{"two rolled below three", 2, true, 3, {0, 1, 2}}),
                         [](const auto& info) { return sorvi::testing::CaseName(info.param.name); });

// The queued draws are used in order: 3 is taken, the second 3 is refused as a repeat, and 1 fills
// the remaining place. DataAcak holds 3 then 1, while the monsters on read as 1 and 3.
TEST(SpawnerMusuh, ARepeatedEntryIsDrawnAgain) {
    Group group(4, false, 2);
    group.engine.GetRandom().QueueDraw(3);
    group.engine.GetRandom().QueueDraw(3);
    group.engine.GetRandom().QueueDraw(1);
    group.Run();
    EXPECT_EQ(group.spawner.DataAcak, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(group.spawner.rand, 1);
    EXPECT_EQ(group.On(), (std::vector<int32_t>{1, 3}));
}

// A bound the group cannot meet, with the count used instead and the error line it causes. Draws
// stay empty where the count does not depend on a roll.
struct OverCase {
    const char* name;
    int candidates;
    bool rolled;
    int32_t bound;
    std::vector<double> draws;  // queued: the rolled count first
    int32_t count;
    std::string error;
};

class SpawnerOverBound : public ::testing::TestWithParam<OverCase> {};

// A count that is too high is cut to the number of candidates. In the rows where the bound lies
// below N / 3 the count is raised to 3, so only three of the nine are on.
TEST_P(SpawnerOverBound, SwitchesOnEveryCandidateWithOneErrorLine) {
    const OverCase& c = GetParam();
    Group group(c.candidates, c.rolled, c.bound);
    for (double draw : c.draws) {
        group.engine.GetRandom().QueueDraw(draw);
    }
    group.Run();
    EXPECT_EQ(group.spawner.BatasMusuh, c.count);
    EXPECT_EQ(group.On().size(), static_cast<size_t>(c.count));
    group.errors.Expect({c.error});
    // A further second of frames must add no second error line.
    group.engine.RunSeconds(1.0f);
    group.errors.ExpectNone();  // it acts once
}

// The message shows the count, not the bound: with three candidates and bound 10 the roll covers 1
// to 9, the queued draw makes it 8, and 8 is then cut to 3.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SpawnerOverBound,
    ::testing::Values(
        OverCase{"nine set to twelve",
                 9,
                 false,
                 12,
                 {},
                 9,
                 "Spawner (SpawnerMusuh): BatasMusuh 12 is more than the 9 entries of ObjectMusuh; all of "
                 "them are switched on"},
        OverCase{"three rolled to eight",
                 3,
                 true,
                 10,
                 {8},
                 3,
                 "Spawner (SpawnerMusuh): BatasMusuh 8 is more than the 3 entries of ObjectMusuh; all of "
                 "them are switched on"},
        OverCase{"an empty group set to one",
                 0,
                 false,
                 1,
                 {},
                 0,
                 "Spawner (SpawnerMusuh): BatasMusuh 1 is more than the 0 entries of ObjectMusuh; all of "
                 "them are switched on"},
        OverCase{"nine rolled below two",
                 9,
                 true,
                 2,
                 {},
                 3,
                 "Spawner (SpawnerMusuh): BatasMusuh 2 is below N / 3 = 3; 3 monsters are switched on"},
        OverCase{"nine rolled below minus one",
                 9,
                 true,
                 -1,
                 {},
                 3,
                 "Spawner (SpawnerMusuh): BatasMusuh -1 is below N / 3 = 3; 3 monsters are switched on"}),
    [](const auto& info) { return sorvi::testing::CaseName(info.param.name); });

// An empty entry can still be drawn and uses up one of the places, so the spawner does not draw a
// replacement for it.
TEST(SpawnerMusuh, AnEntryNotSetIsOneErrorLineAndTheOthersStillCount) {
    Group group(3, false, 2);
    group.spawner.ObjectMusuh[1] = nullptr;
    // Draw numbers start at 1 and the message counts from 0, so this draw of 2 is the entry 1 that
    // the error line names.
    group.engine.GetRandom().QueueDraw(2);
    group.engine.GetRandom().QueueDraw(3);
    group.Run();
    group.errors.Expect({"Spawner (SpawnerMusuh): entry 1 of ObjectMusuh is not set; nothing to switch on"});
    // The second monster is named by no entry now, so nothing switches it off or on.
    EXPECT_EQ(group.On(), (std::vector<int32_t>{2, 3}));
    // The number of the empty entry stays in the list of chosen ones.
    EXPECT_EQ(group.spawner.DataAcak, (std::vector<int32_t>{2, 3}));
}

TEST(SpawnerMusuh, AMonsterSwitchedOffStaysOff) {
    Group group(3, false, 1);
    group.engine.GetRandom().QueueDraw(2);
    group.Run();
    // Later frames neither switch the other two on again nor pick a new group.
    group.engine.RunSeconds(1.0f);
    EXPECT_EQ(group.On(), (std::vector<int32_t>{2}));
}

}  // namespace
}  // namespace sorvi::game
