/*
 * Runs the SistemCheckKunci component in a scene with a player, an inventory and the statistics
 * hub, and checks what it takes from the bag half a second after the start. Each case gives items,
 * moves the clock to just before and just after that moment, and compares the log lines and the
 * amounts left. A last run of the clock shows that the check does not repeat, and a separate test
 * leaves out the hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GatesFixture.h"

namespace sorvi::game {
namespace {

using testing::GatesDataTest;

// One run of the check: what the bag holds, which names are listed and what must come out. Items
// missing from left are not compared.
struct CheckCase {
    const char* name;
    const char* list;                                    // NamaItem, as JSON
    std::vector<std::pair<const char*, int32_t>> given;  // held before the check
    std::vector<std::string> lines;                      // written by the check, in order
    std::vector<std::pair<const char*, int32_t>> left;   // held after it
    std::vector<std::string> errors;
};

class KeyCheck : public GatesDataTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(KeyCheck, HalfASecondAfterTheStartEveryUnitOfEachListedItemGoes) {
    ASSERT_TRUE(LoadWithHub(R"({"name": "Cek", "components": [{"class": "SistemCheckKunci", "NamaItem": )" +
                            std::string(GetParam().list) + "}]}"));
    // The items must be in the bag before the clock passes half a second, since the check reads
    // the inventory at that moment.
    for (const auto& [item, amount] : GetParam().given) {
        Give(item, amount);
    }
    // Remembers where the log stands, so that lines from loading and giving are not compared.
    const size_t from = LogSize();
    engine.RunSeconds(0.45f);
    EXPECT_TRUE(InfoLines(from).empty()) << "not before half a second";
    // Brings the clock to 0.55 s, just past the check, after 0.45 s showed no line.
    engine.RunSeconds(0.1f);
    EXPECT_EQ(InfoLines(from), GetParam().lines);
    for (const auto& [item, amount] : GetParam().left) {
        EXPECT_EQ(Held(item), amount) << item;
    }
    errors.ExpectWith(GetParam().errors);

    engine.RunSeconds(2.0f);
    EXPECT_EQ(InfoLines(from), GetParam().lines) << "once per scene start";
}

// A line reads "amount : name", with the amount held just before it is taken. With 2 keys and
// "Kunci" listed twice, the first entry logs 2 and empties the bag, so the second logs 0. An
// unknown name also logs 0, adds one error, and does not stop the names after it.
INSTANTIATE_TEST_SUITE_P(
    Items, KeyCheck,
    ::testing::Values(CheckCase{"AllUnitsTaken",
                                R"(["Kunci"])",
                                {{"Kunci", 3}, {"Ramuan", 1}},
                                {"3 : Kunci"},
                                {{"Kunci", 0}, {"Ramuan", 1}},
                                {}},
                      CheckCase{"NotHeldIsLoggedWithZero",
                                R"(["Kunci", "Ramuan"])",
                                {{"Ramuan", 2}},
                                {"0 : Kunci", "2 : Ramuan"},
                                {{"Ramuan", 0}},
                                {}},
                      CheckCase{"ANameListedTwiceGoesAtTheFirst",
                                R"(["Kunci", "Kunci"])",
                                {{"Kunci", 2}},
                                {"2 : Kunci", "0 : Kunci"},
                                {{"Kunci", 0}},
                                {}},
                      CheckCase{"OnlyTheExactDefinitionCounts",
                                R"(["Kunci"])",
                                {{"Kunci Emas", 1}},
                                {"0 : Kunci"},
                                {{"Kunci Emas", 1}},
                                {}},
                      CheckCase{"AnEmptyListDoesNothing", "[]", {{"Kunci", 1}}, {}, {{"Kunci", 1}}, {}},
                      CheckCase{"AnUnknownNameCountsAsNotHeld",
                                R"(["Hantu", "Kunci"])",
                                {{"Kunci", 1}},
                                {"0 : Hantu", "1 : Kunci"},
                                {{"Kunci", 0}},
                                {"no item definition named \"Hantu\""}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Without the hub the check has no inventory to read, so it reports one error and does not even
// write the "0 : Kunci" line.
TEST_F(GatesDataTest, AKeyCheckWithoutAHubTakesNothing) {
    ASSERT_TRUE(
        Load(R"([{"name": "Cek", "components": [{"class": "SistemCheckKunci", "NamaItem": ["Kunci"]}]}])"));
    const size_t from = LogSize();
    engine.RunSeconds(0.6f);
    errors.Expect({"Cek (SistemCheckKunci): Check ignored: no CharacterStatsSorviDev is published"});
    EXPECT_TRUE(InfoLines(from).empty());
}

}  // namespace
}  // namespace sorvi::game
