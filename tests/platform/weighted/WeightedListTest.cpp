/*
 * Tests of weighted picking: which entry a given draw selects, what empty, zero, negative and
 * oversized weights do, and whether many picks follow the weights. Most tests queue a draw in an
 * engine's random source before picking, so the expected entry can be worked out by hand; the
 * statistical test relies on a fixed seed instead. The count of draws still queued shows whether a
 * pick used one, and the engine's log shows which errors it raised.
 */
#include "common/ErrorLines.h"
#include "platform/weighted/WeightedList.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/runtime/Engine.h"

namespace {

using sorvi::runtime::Engine;
using sorvi::runtime::EngineSettings;
using sorvi::runtime::GameObject;
using sorvi::runtime::Ref;
using sorvi::weighted::WeightedList;

TEST(WeightedList, EmptyListGivesTheEmptyValueWithoutDrawing) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // This draw is a probe: a pick that drew would take it from the queue, and the count checked
    // at the end would no longer be 1.
    engine.GetRandom().QueueDraw(0);
    EXPECT_EQ(WeightedList<int>{}.Pick(engine), 0);
    EXPECT_EQ(WeightedList<std::string>{}.Pick(engine), "");
    EXPECT_EQ(WeightedList<Ref<GameObject>>{}.Pick(engine), nullptr);
    // Only zero weights: nothing can come up either.
    const WeightedList<int> zeros{{7, 0}, {8, 0}};
    EXPECT_EQ(zeros.Pick(engine), 0);
    EXPECT_EQ(engine.GetRandom().QueuedDraws(), 1u);
    errors.ExpectNone();
}

// Which value each queued integer draw selects: weight-0 entries take no share of [0, total).
TEST(WeightedList, DrawsMapOntoPositiveWeightsInOrder) {
    // The total is 5: draws 0 and 1 fall to "b", draws 2 to 4 to "d". Zero weights stand first,
    // between and last, so a slip at either end of a range would show.
    const WeightedList<std::string> list{{"zero", 0}, {"b", 2}, {"zero2", 0}, {"d", 3}, {"zero3", 0}};
    struct Case {
        double draw;
        const char* expected;
    };
    const std::array<Case, 7> cases{{{0, "b"},
                                     {1, "b"},
                                     {2, "d"},
                                     {3, "d"},
                                     {4, "d"},
                                     // queued draws outside [0, total) are clamped into it
                                     {-5, "b"},
                                     {99, "d"}}};
    for (const Case& c : cases) {
        // A new engine for each case keeps a draw left unused by one case from feeding the next.
        Engine engine;
        engine.GetRandom().QueueDraw(c.draw);
        EXPECT_EQ(list.Pick(engine), c.expected) << "draw " << c.draw;
        EXPECT_EQ(engine.GetRandom().QueuedDraws(), 0u);
    }
}

TEST(WeightedList, NegativeWeightIsLoggedAndCountsAsZero) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    const WeightedList<int> list{{1, 2}, {2, -3}, {3, 1}};
    // The weights count as 2, 0 and 1, so draw 2 is the first one past value 1's share and lands
    // on value 3. The log numbers entries from 0, so its "entry 1" is the one with value 2.
    engine.GetRandom().QueueDraw(2);
    EXPECT_EQ(list.Pick(engine, "Chest (SorviDevItemRandomDrop) _GachaRate"), 3);
    EXPECT_TRUE(
        engine.GetLog().Contains("Weighted list Chest (SorviDevItemRandomDrop) _GachaRate: entry 1 has the "
                                 "negative weight -3; it counts "
                                 "as 0 (give it a weight of 0 or more)"));
    EXPECT_EQ(list.TotalWeight(), 3);
    errors.Expect({
        "Weighted list Chest (SorviDevItemRandomDrop) _GachaRate: entry 1 has the negative weight -3; it "
        "counts as 0 (give it a weight of 0 or more)",
    });
}

TEST(WeightedList, TotalAboveIntRangeIsRefused) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // The sum is 2 above the int maximum, and the message must show it exactly, so it can't be
    // added up in a 32-bit int. The result 0 is the empty value and matches neither entry.
    const WeightedList<int> list{{1, 2147483647}, {2, 2}};
    EXPECT_EQ(list.Pick(engine), 0);
    errors.Expect({
        "Weighted list: the weights add up to 2147483649, more than 2147483647; nothing was picked (use "
        "smaller weights)",
    });
}

// Many seeded draws against the weights: Pearson's chi-square with 3 degrees of freedom stays below
// the 0.1 % critical value (16.27), and the weight-0 entry never comes up.
TEST(WeightedList, PicksFollowTheWeights) {
    EngineSettings settings;
    settings.seed = 20261222;
    Engine engine(settings);
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    const WeightedList<int> list{{10, 1}, {20, 2}, {30, 0}, {40, 3}, {50, 4}};
    constexpr int kDraws = 100000;
    std::array<int, 5> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const int v = list.Pick(engine);
        // This has to be an ASSERT, which ends the test: the value becomes an index next (10 gives
        // 0, 50 gives 4), and another value could write outside counts.
        ASSERT_TRUE(v % 10 == 0 && v >= 10 && v <= 50) << v;
        ++counts[static_cast<size_t>(v / 10 - 1)];
    }
    EXPECT_EQ(counts[2], 0);
    // The weights sum to 10, so weight 1 expects a tenth of the draws. Value 30 is left out
    // because its expected count of 0 would be a divisor below.
    const std::array<double, 4> expected{0.1 * kDraws, 0.2 * kDraws, 0.3 * kDraws, 0.4 * kDraws};
    const std::array<int, 4> observed{counts[0], counts[1], counts[3], counts[4]};
    double chi2 = 0.0;
    for (size_t i = 0; i < 4; ++i) {
        // For example, 10100 picks where 10000 are expected add 100 * 100 / 10000 = 1.
        chi2 += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    }
    EXPECT_LT(chi2, 16.27);
}

// The designer-field form picks by the same rule: the same draws give the same entries, and an empty
// list gives the empty value without drawing.
TEST(WeightedEntries, PickWeightedFollowsTheListRule) {
    const sorvi::weighted::WeightedEntries<std::string> entries{{"zero", 0}, {"b", 2}, {"d", 3}};
    const WeightedList<std::string> list{{"zero", 0}, {"b", 2}, {"d", 3}};
    // With a total of 5, these draws cover both ends of the two ranges: 0 and 1 for "b", 2 and 4
    // for "d". Each form gets its own engine, so both see the same draw.
    for (double draw : {0.0, 1.0, 2.0, 4.0}) {
        Engine a;
        Engine b;
        a.GetRandom().QueueDraw(draw);
        b.GetRandom().QueueDraw(draw);
        EXPECT_EQ(sorvi::weighted::PickWeighted(entries, a), list.Pick(b)) << "draw " << draw;
    }
    Engine engine;
    engine.GetRandom().QueueDraw(1);
    EXPECT_EQ(sorvi::weighted::PickWeighted(sorvi::weighted::WeightedEntries<int>{}, engine), 0);
    EXPECT_EQ(engine.GetRandom().QueuedDraws(), 1u);
}

}  // namespace
