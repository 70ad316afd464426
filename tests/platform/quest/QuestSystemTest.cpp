/*
 * Drives quests from messages to payment: a message sent through a QuestControl component or
 * straight through MessageSystem moves the matching counters, a quest completes once each of its
 * counters is at its target, and its rewards go to the callback bound for their kind. The fixture
 * loads three quests and binds both callbacks to append to one list, so a test reads from that
 * list what was paid and in which order. Services are fetched by type from an Engine, and a second
 * Engine acts as a separate run with its own progress. Progress leaves one Engine as text and
 * enters another before or after the quests are loaded.
 */
#include "common/ErrorLines.h"
#include "platform/quest/QuestSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/quest/MessageSystem.h"
#include "platform/quest/QuestControl.h"
#include "platform/runtime/Engine.h"

namespace {

using sorvi::quest::MessageSystem;
using sorvi::quest::QuestControl;
using sorvi::quest::QuestReward;
using sorvi::quest::QuestState;
using sorvi::quest::QuestSystem;
using sorvi::quest::RewardKind;
using sorvi::runtime::Engine;
using Strings = std::vector<std::string>;

// The quests differ in shape: one counter with two rewards, two counters with targets 1 and 2, and
// one counter with neither parameter nor rewards. They all listen for "item", so one message can
// move several quests: "item:ikan" counts for Nelayan and for Apa Saja. Tests that finish Nelayan
// therefore finish Apa Saja on the way, which adds nothing to the paid list.
constexpr const char* kQuests = R"({ "quests": [
  { "id": "Nelayan", "counters": [ { "message": "item", "parameter": "ikan", "target": 3 } ],
    "rewards": [ { "action": "AddCurrency", "currency": "Sorvi Coin", "amount": 150 },
                 { "action": "AddItem", "item": "Umpan", "amount": 2 } ] },
  { "id": "Pemulung", "counters": [ { "message": "item", "parameter": "sampahplastik", "target": 1 },
                                    { "message": "item", "parameter": "kaleng", "target": 2 } ],
    "rewards": [ { "action": "AddItem", "item": "Jaring", "amount": 1 } ] },
  { "id": "Apa Saja", "counters": [ { "message": "item", "target": 2 } ] }
] })";

// Binds both reward kinds the way the game does, recording what was paid.
class QuestSystemTest : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, because they return from the function, so a
    // failed load is recorded here and the test body still runs.
    QuestSystemTest() : quests(engine.GetService<QuestSystem>()) {
        EXPECT_TRUE(quests.LoadText("content/quests.json", kQuests));
        // The cast fixes the text to a whole number, so an amount of 150 is recorded as "gold 150"
        // with no decimals.
        quests.BindReward(RewardKind::AddCurrency, [this](const QuestReward& r) {
            paid.push_back("gold " + std::to_string(static_cast<int>(r.amount)));
        });
        // Name and count both go into the entry, so two Umpan are recorded as "item Umpan x2".
        quests.BindReward(RewardKind::AddItem, [this](const QuestReward& r) {
            paid.push_back("item " + r.name + " x" + std::to_string(r.ItemAmount()));
        });
        control = &engine.CreateObject("QuestKontrol").AddComponent<QuestControl>();
    }
    // The result of Find is used without a check, so the id must belong to a loaded quest. A
    // counter index that does not exist throws from at().
    int Count(const char* id, size_t counter = 0) { return quests.Find(id)->counts.at(counter); }

    // Declared first because errors and quests are both initialised from it: members are built in
    // this order and destroyed in reverse, so the engine outlives what refers to it.
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    QuestSystem& quests;
    QuestControl* control = nullptr;
    Strings paid;
};

// A message is split into a name and a parameter at the colon. Of the first three sends only
// "item:ikan" matches both, while "ikan" has no colon and is a message name of its own, so the
// counter stands at 1.
TEST_F(QuestSystemTest, CountsMatchingMessagesAndPaysOnce) {
    control->SendText("item:ikan");
    control->SendText("item:rumputlaut");  // another parameter
    control->SendText("ikan");             // another message
    EXPECT_EQ(Count("Nelayan"), 1);
    control->SendText("item:ikan");
    // At 2 of 3 nothing may be paid yet; the third matching message both completes the quest and
    // pays it.
    EXPECT_TRUE(paid.empty());
    control->SendText("item:ikan");
    EXPECT_TRUE(quests.IsCompleted("Nelayan"));
    // Rewards are paid in the order the quest lists them, currency before item.
    EXPECT_EQ(paid, (Strings{"gold 150", "item Umpan x2"}));
    EXPECT_TRUE(engine.GetLog().Contains("Quest completed: Nelayan"));

    // A completed quest ignores further messages, so the counter stays at 3 after five matching
    // sends.
    control->SendText("item:ikan");
    control->SendText("item:ikan");
    EXPECT_EQ(paid.size(), 2u);  // paid once
    EXPECT_EQ(Count("Nelayan"), 3);
}

// The second sampahplastik is surplus: it neither raises the first counter above 1 nor helps the
// other one. After one kaleng the counters are at 1 of 1 and 1 of 2, so the quest is still open.
TEST_F(QuestSystemTest, EveryCounterMustReachItsTarget) {
    control->SendText("item:sampahplastik");
    control->SendText("item:sampahplastik");  // a counter stops at its target
    control->SendText("item:kaleng");
    EXPECT_FALSE(quests.IsCompleted("Pemulung"));
    EXPECT_EQ(Count("Pemulung", 0), 1);
    control->SendText("item:kaleng");
    EXPECT_TRUE(quests.IsCompleted("Pemulung"));
    EXPECT_EQ(paid, Strings{"item Jaring x1"});
}

// An empty parameter still counts for a counter that names none. In "item:a:b" only the first
// colon separates, giving the message "item"; a split at the last colon would give "item:a", which
// no counter listens for.
TEST_F(QuestSystemTest, CounterWithoutParameterCountsAnyParameter) {
    control->SendText("item:");
    EXPECT_EQ(Count("Apa Saja"), 1);
    control->SendText("item:a:b");
    EXPECT_TRUE(quests.IsCompleted("Apa Saja"));
}

// A reward action that itself sends the messages that finish the quest cannot make it pay twice.
TEST_F(QuestSystemTest, ReentrantMessagesDoNotPayTwice) {
    // The listener filters by id because the same messages also complete Apa Saja, which would
    // otherwise raise the count to 2.
    int completions = 0;
    quests.AddCompletedListener(
        [&](const QuestState& q) { completions += q.definition.id == "Nelayan" ? 1 : 0; });
    // Binding a kind again replaces the fixture's callback, so the list holds "gold" and no "gold
    // 150". The new callback sends its message while the quest is being paid, with the counter
    // already at 3; a quest not yet marked as completed at that moment would be paid again from
    // inside its own payment.
    quests.BindReward(RewardKind::AddCurrency, [this](const QuestReward&) {
        paid.push_back("gold");
        engine.GetService<MessageSystem>().Send("item:ikan");
    });
    for (int i = 0; i < 3; ++i) {
        control->SendText("item:ikan");
    }
    EXPECT_EQ(paid, (Strings{"gold", "item Umpan x2"}));
    EXPECT_EQ(completions, 1);
}

// The second engine has the quests but no bound callbacks. A missing binding does not hold back
// completion: the quest completes, and each reward that could not be paid gets a log line of its
// own.
TEST_F(QuestSystemTest, UnboundRewardIsReportedNotPaid) {
    Engine fresh;
    auto& q = fresh.GetService<QuestSystem>();
    ASSERT_TRUE(q.LoadText("content/quests.json", kQuests));
    for (int i = 0; i < 3; ++i) {
        fresh.GetService<MessageSystem>().Send("item:ikan");
    }
    EXPECT_TRUE(q.IsCompleted("Nelayan"));
    EXPECT_TRUE(
        fresh.GetLog().Contains("Quest 'Nelayan': no action is bound for its AddCurrency reward 'Sorvi "
                                "Coin'; it was not paid (bind one "
                                "with BindReward)"));
    EXPECT_TRUE(fresh.GetLog().Contains(
        "Quest 'Nelayan': no action is bound for its AddItem reward 'Umpan'; it was not paid (bind one with "
        "BindReward)"));
}

// A file is taken whole or not at all. In bad.json the quest Baru is valid and comes first, yet it
// must not be found afterwards, because Rusak behind it has no counters.
TEST_F(QuestSystemTest, BrokenOrDuplicateFilesAddNothing) {
    EXPECT_FALSE(quests.LoadText(
        "more.json", R"({"quests": [ {"id": "Nelayan", "counters": [ {"message": "m", "target": 1} ]} ]})"));
    EXPECT_TRUE(engine.GetLog().Contains(
        "more.json: /quests/0/id: the quest 'Nelayan' is already loaded; ids must be unique"));
    EXPECT_FALSE(quests.LoadText(
        "bad.json", R"({"quests": [ {"id": "Baru", "counters": [ {"message": "m", "target": 1} ]},
                                                        {"id": "Rusak"} ]})"));
    EXPECT_TRUE(engine.GetLog().Contains(
        "bad.json: /quests/1/counters: missing; add an array of at least one counter"));
    EXPECT_EQ(quests.Find("Baru"), nullptr);
    EXPECT_EQ(quests.Quests().size(), 3u);
    EXPECT_FALSE(quests.LoadFile("/nonexistent/quests.json"));
    EXPECT_TRUE(engine.GetLog().Contains("/nonexistent/quests.json: cannot be read"));
    errors.Expect({
        "more.json: /quests/0/id: the quest 'Nelayan' is already loaded; ids must be unique",
        "bad.json: /quests/1/counters: missing; add an array of at least one counter",
        "/nonexistent/quests.json: cannot be read",
    });
}

// Before saving, Nelayan stands at 1 of 3. Apa Saja is already complete, since "item:ikan" and the
// first "item:x" gave it its two messages.
TEST_F(QuestSystemTest, ProgressRoundTripsAndCompletedQuestsStayPaid) {
    control->SendText("item:ikan");
    for (int i = 0; i < 3; ++i) {
        control->SendText("item:x");
    }
    const std::string saved = quests.SaveProgress();

    Engine restarted;
    auto& again = restarted.GetService<QuestSystem>();
    // Progress may arrive before the quests it belongs to.
    ASSERT_TRUE(again.RestoreProgress(saved));
    ASSERT_TRUE(again.LoadText("content/quests.json", kQuests));
    Strings paidAgain;
    again.BindReward(RewardKind::AddCurrency, [&](const QuestReward&) { paidAgain.push_back("gold"); });
    again.BindReward(RewardKind::AddItem, [&](const QuestReward&) { paidAgain.push_back("item"); });
    // The restored count of 1 is the starting point, so two more messages reach 3 and pay each
    // reward once.
    EXPECT_EQ(again.Find("Nelayan")->counts[0], 1);
    EXPECT_TRUE(again.IsCompleted("Apa Saja"));
    auto& messages = restarted.GetService<MessageSystem>();
    messages.Send("item:ikan");
    messages.Send("item:ikan");
    EXPECT_EQ(paidAgain, (Strings{"gold", "item"}));
    EXPECT_TRUE(again.Find("Nelayan")->rewarded);
    // Apa Saja has no rewards, so the flag means that paying is finished, not that something was
    // paid.
    EXPECT_TRUE(again.Find("Apa Saja")->rewarded);
}

TEST_F(QuestSystemTest, UnreadableProgressIsRefusedWhole) {
    control->SendText("item:ikan");
    // The third text tests the order of checking and applying. Its first entry is valid and would
    // set Nelayan to 3 and completed, but the second holds the string "1" where an integer
    // belongs. Applying entries while reading them would leave Nelayan changed, so its count must
    // still be 1 after each refusal.
    const Strings bad{
        "not json", R"({"version": 2, "quests": []})",
        R"({"version": 1, "quests": [ {"id": "Nelayan", "counts": [3], "completed": true, "rewarded": true},
                                                   {"id": "Pemulung", "counts": ["1"], "completed": false, "rewarded": false} ]})"};
    for (const std::string& text : bad) {
        EXPECT_FALSE(quests.RestoreProgress(text)) << text;
        EXPECT_EQ(Count("Nelayan"), 1) << text;
        EXPECT_FALSE(quests.IsCompleted("Nelayan")) << text;
    }
    EXPECT_TRUE(
        engine.GetLog().Contains("Quest progress: /quests/1/counts: expected integers from 0 to 2147483647; "
                                 "the saved progress was not used"));
    errors.Expect({
        "Quest progress: not a JSON object; the saved progress was not used",
        "Quest progress: /version: expected 1; the saved progress was not used",
        "Quest progress: /quests/1/counts: expected integers from 0 to 2147483647; the saved progress was "
        "not used",
    });
}

}  // namespace
