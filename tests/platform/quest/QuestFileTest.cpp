/*
 * Checks that ParseQuestFile turns a quest text into quests with counters and rewards, or into a
 * list of errors. A sound file fills the quests, while a broken one yields no quests and one line
 * per problem. Lines start with the given file name, followed by a line and column for broken JSON
 * or by a path for wrong content.
 */
#include "platform/quest/QuestFile.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using sorvi::quest::ParseQuestFile;
using sorvi::quest::RewardKind;

TEST(QuestFile, ReadsQuestsCountersAndRewards) {
    const auto result = ParseQuestFile("content/quests.json", R"({
  "quests": [
    { "id": "Nelayan", "title": "Tangkap 3 ikan",
      "counters": [ { "message": "item", "parameter": "ikan", "target": 3 }, { "message": "kill", "target": 1 } ],
      "rewards": [ { "action": "AddCurrency", "currency": "Sorvi Coin", "owner": "Player", "amount": 150 },
                   { "action": "AddItem", "item": "Umpan", "amount": 2, "inventory": "Player", "collection": "Main" } ] },
    { "id": "Kosong", "counters": [ { "message": "x", "parameter": "", "target": 2 } ] }
  ] })");
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty error list.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    ASSERT_EQ(result.quests.size(), 2u);
    const auto& q = result.quests[0];
    EXPECT_EQ(q.id, "Nelayan");
    EXPECT_EQ(q.title, "Tangkap 3 ikan");
    ASSERT_EQ(q.counters.size(), 2u);
    EXPECT_EQ(q.counters[0].parameter, "ikan");
    EXPECT_EQ(q.counters[0].target, 3);
    // The "kill" counter has no parameter key, which must stay distinct from the empty text
    // checked at the end.
    EXPECT_FALSE(q.counters[1].parameter.has_value());
    ASSERT_EQ(q.rewards.size(), 2u);
    EXPECT_EQ(q.rewards[0].kind, RewardKind::AddCurrency);
    EXPECT_EQ(q.rewards[0].name, "Sorvi Coin");
    EXPECT_EQ(q.rewards[0].owner, "Player");
    EXPECT_EQ(q.rewards[0].amount, 150.0);
    EXPECT_EQ(q.rewards[1].kind, RewardKind::AddItem);
    // The amount is stored as a floating-point number, and ItemAmount gives it as a whole count
    // for items.
    EXPECT_EQ(q.rewards[1].ItemAmount(), 2);
    EXPECT_EQ(q.rewards[1].collection, "Main");
    EXPECT_EQ(result.quests[1].counters[0].parameter, "");  // an empty parameter is a parameter
}

// Each broken file is refused whole with one line per problem.
TEST(QuestFile, ProblemsNameTheFileAndPlace) {
    struct Case {
        const char* text;
        std::vector<std::string> errors;
    };
    // An expected text ending in a blank fixes just the start of the line. Reading goes on after a
    // problem: the AddGold case reports both the empty counters and the unknown action. In the
    // case with two quests named A, the unknown key is listed before the repeated id, so the order
    // matters.
    const std::array<Case, 7> cases{{
        {"{\n  \"quests\": [ }", {"q.json:2:15: "}},
        {R"([])", {"q.json: (root): expected an object with a \"quests\" array, found an array"}},
        {R"({"quests": [ {"id": "A", "counters": [ {"message": "item", "target": 0} ]} ]})",
         {"q.json: /quests/0/counters/0/target: must be from 1 to 2147483647, found 0"}},
        {R"({"quests": [ {"id": "A", "counters": [ {"message": "item", "target": "3"} ]} ]})",
         {"q.json: /quests/0/counters/0/target: expected an integer, found a string"}},
        {R"({"quests": [ {"id": "A", "counters": [], "rewards": [ {"action": "AddGold", "amount": 1} ]} ]})",
         {"q.json: /quests/0/counters: must hold at least one counter",
          "q.json: /quests/0/rewards/0/action: unknown action 'AddGold'; use AddCurrency or AddItem"}},
        {R"({"quests": [ {"id": "A", "counters": [ {"message": "m", "target": 1} ]},
                        {"id": "A", "counters": [ {"message": "m", "target": 1} ], "reward": []} ]})",
         {"q.json: /quests/1/reward: unknown key; the known keys are id, title, counters, rewards",
          "q.json: /quests/1/id: the id 'A' is used by an earlier quest; ids must be unique"}},
        {R"({"quests": [ {"id": "A", "counters": [ {"message": "m", "target": 1} ],
                         "rewards": [ {"action": "AddItem", "amount": 1.5} ]} ]})",
         {"q.json: /quests/0/rewards/0/item: missing; add a string",
          "q.json: /quests/0/rewards/0/amount: expected an integer, found a float"}},
    }};
    for (const Case& c : cases) {
        const auto result = ParseQuestFile("q.json", c.text);
        // One problem empties the whole result: in the case of the repeated id, the first quest is
        // sound and is still not returned.
        EXPECT_TRUE(result.quests.empty()) << c.text;
        // The sizes must match before the loop below uses one index for both lists.
        ASSERT_EQ(result.errors.size(), c.errors.size()) << c.text << "\n"
                                                         << ::testing::PrintToString(result.errors);
        for (size_t i = 0; i < c.errors.size(); ++i) {
            // The parser's own message follows the position; only the position is fixed here.
            EXPECT_EQ(result.errors[i].substr(0, std::min(result.errors[i].size(), c.errors[i].size())),
                      c.errors[i]);
            // Without the trailing blank the whole line is fixed, so extra text at its end fails
            // too.
            if (c.errors[i].back() != ' ') {
                EXPECT_EQ(result.errors[i], c.errors[i]);
            }
        }
    }
}

}  // namespace
