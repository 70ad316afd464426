/*
 * Follows a dungeon run from counting its targets through scoring and the roll to a claim and its
 * summary. Scenes come from the fixture's fragments, and random draws are queued so that the loot
 * is known in advance. DapatRewards fixes the gold and the rolled items, and ClaimNormal or
 * ClaimDouble then pays from those saved lists, so a test scores before it claims. Texts and the
 * summary appear with a delay, which is why many checks come in pairs around a short stretch of
 * time. Results are read from the rows, the texts, the player's holdings and the log.
 */
#include "game/dungeon/DungeonSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DungeonFixture.h"
#include "game/dungeon/SorviDevItemRewards.h"
#include "game/environment/LightingManager.h"
#include "platform/advert/Adverts.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

using testing::DungeonDataTest;

// Three rolls: "Batu Rubi" 1, "Pedang Tua" 5, "Ramuan" 2 when the draws are queued in that order.
const char* kRoll = R"(, "_JumlahGachaan": [{"value": 3, "weight": 1}],
  "_NamaItem": [{"value": "Batu Rubi", "weight": 1}, {"value": "Pedang Tua", "weight": 1},
                {"value": "Ramuan", "weight": 1}],
  "_BanyakItem": [{"value": 1, "weight": 1}, {"value": 5, "weight": 1}, {"value": 2, "weight": 1}])";

class Dungeon : public DungeonDataTest {
protected:
    // Looks the component up at each call and dereferences it, so a scene from RunObjects must be
    // loaded.
    DungeonSystem& Run() { return *Object("Dungeon").GetComponent<DungeonSystem>(); }
    std::string Text(const std::string& path) { return Object(path).GetComponent<render::Text>()->text; }

    // The rows under `parent`, each as "icon name amount".
    std::vector<std::string> Rows(const char* parent) {
        // Rows come back in child order, which is the order they were added in. The amount is the
        // text as shown, so an untouched one reads "x".
        std::vector<std::string> rows;
        runtime::Transform& under = Object(parent).GetTransform();
        for (size_t i = 0; i < under.ChildCount(); ++i) {
            auto* row = under.GetChild(i).GetGameObject().GetComponent<SorviDevItemRewards>();
            rows.push_back(row->GambarItem->sprite + " " + row->Teksnya->text + " " + row->TextJumlah->text);
        }
        return rows;
    }

    void QueueRoll() {
        for (double draw : {0, 0, 0, 1, 1, 2, 2}) {
            // Every weight is 1, so a draw of n picks entry n. The first draw gives the count, 3,
            // and then name and amount alternate: 0, 0 is "Batu Rubi" with 1, 1, 1 is "Pedang Tua"
            // with 5 and 2, 2 is "Ramuan" with 2.
            engine.GetRandom().QueueDraw(draw);
        }
    }
};

// How many objects of each tag the scene holds and the targets expected from them.
struct TargetCase {
    const char* name;
    int barrels, enemies, treasures;
    int32_t targetBox, targetEnemy, targetTreasure;
};

// Halving drops the remainder: 9 crates give 4, 7 give 3 and a single one gives 0. Chests keep
// their full count, so 2 stay 2.
const TargetCase kTargetCases[] = {
    {"NineFiveTwo", 9, 5, 2, 4, 2, 2},
    {"SevenCratesRoundDown", 7, 0, 0, 3, 0, 0},
    {"OneOfEachChestsNotHalved", 1, 1, 1, 0, 0, 1},
};

class DungeonTargets : public Dungeon, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(DungeonTargets, CrateAndMonsterTargetsAreHalvedAndChestsAreNot) {
    const TargetCase& c = GetParam();
    std::string objects = RunObjects();
    for (auto [tag, count] :
         {std::pair{"Barrel", c.barrels}, {"Enemy", c.enemies}, {"Treasure", c.treasures}}) {
        // Tagged returns nothing for 0, and the comma before it would then spoil the scene text.
        if (count > 0) {
            objects += ", " + Tagged(tag, count);
        }
    }
    LoadScene(objects);
    EXPECT_EQ(Run().TargetBox, c.targetBox);
    EXPECT_EQ(Run().TargetEnemy, c.targetEnemy);
    EXPECT_EQ(Run().TargetTreasure, c.targetTreasure);
}

INSTANTIATE_TEST_SUITE_P(Tags, DungeonTargets, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dungeon, TheTextsChangeOnlyAtEnableAfterTheStartAndAfterTheRoll) {
    // Four monsters make a target of 2, and the scene has neither crates nor chests, so those
    // targets stay 0.
    LoadScene(RunObjects() + ", " + Tagged("Enemy", 4));
    // At the enable, before the start counted the targets.
    EXPECT_EQ(Text("TeksQuestEnemy"), "Kalahkan Monster : 0 / 0");
    // The refresh comes a moment after the start, so the frame inside LoadScene was too early for
    // it.
    engine.RunSeconds(0.12f);
    EXPECT_EQ(Text("TeksQuestEnemy"), "Kalahkan Monster : 0 / 2");
    EXPECT_EQ(Text("TeksRewardsEnemy"), "Kalahkan Monster : 0 / 2");
    EXPECT_EQ(Text("TeksQuestTreasure"), "Buka Peti Harta Karun : 0 / 0");
    EXPECT_EQ(Text("TeksQuestBox"), "Hancurkan Kotak : 0 / 0");

    // A full second passes afterwards, which rules out a late or periodic refresh.
    Run().CurrentEnemy = 1;
    engine.RunSeconds(1.0f);
    EXPECT_EQ(Text("TeksQuestEnemy"), "Kalahkan Monster : 0 / 2") << "raising a counter refreshes nothing";
    Run().DapatRewards();
    // Together with the 0.07 s below this brackets the delay: the texts are still old at 0.05 s
    // and new at 0.12 s.
    engine.RunSeconds(0.05f);
    EXPECT_EQ(Text("TeksRewardsEnemy"), "Kalahkan Monster : 0 / 2");
    engine.RunSeconds(0.07f);
    EXPECT_EQ(Text("TeksRewardsEnemy"), "Kalahkan Monster : 1 / 2");
    EXPECT_EQ(Text("TeksQuestEnemy"), "Kalahkan Monster : 1 / 2");

    // No frame runs between the switch and the check, so enabling writes the texts at once. The
    // counter is shown as it is, even above its target: 3 / 0.
    Run().CurrentBox = 3;
    Object("Dungeon").SetActive(false);
    Object("Dungeon").SetActive(true);
    EXPECT_EQ(Text("TeksQuestBox"), "Hancurkan Kotak : 3 / 0");
}

TEST_F(Dungeon, ThePrizesAreShownAtTheStartWithTheTemplatesAmount) {
    // The rows follow the order of the list. No amount is written for a prize, which leaves the
    // template's "x".
    LoadScene(RunObjects(R"(, "NamaItemHadiah": ["Pedang Tua", "Batu Rubi"])"));
    EXPECT_EQ(Rows("Hadiah"),
              (std::vector<std::string>{"ikon_pedang Pedang Tua x", "ikon_rubi Batu Rubi x"}));
}

struct GoldCase {
    const char* name;
    int32_t box, enemy, treasure;  // the counters; every target is 1
    int32_t gold;
};

// The base is 200, and a goal counts as met once its counter reaches the target: one met gives
// 700, two give 1200 and three give 1700. Counters of 2 and 5 against a target of 1 add nothing
// extra.
const GoldCase kGoldCases[] = {
    {"NoneMet", 0, 0, 0, 200},
    {"OnlyChests", 0, 0, 1, 700},
    {"CratesAndMonsters", 1, 1, 0, 1200},
    {"AllMetAndPassed", 2, 1, 5, 1700},
};

class DungeonGold : public Dungeon, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(DungeonGold, EveryObjectiveMetAddsFiveHundred) {
    const GoldCase& c = GetParam();
    // Two crates and two monsters halve to 1 and the single chest stays 1, which makes every
    // target 1.
    LoadScene(RunObjects() + ", " + Tagged("Barrel", 2) + ", " + Tagged("Enemy", 2) + ", " +
              Tagged("Treasure", 1));
    // Set after the load and before the scoring, which reads them.
    Run().CurrentBox = c.box;
    Run().CurrentEnemy = c.enemy;
    Run().CurrentTreasure = c.treasure;
    Run().DapatRewards();
    EXPECT_EQ(Run().DapatGold, c.gold);
    // The scene has no roll fields, so the coin row is the only one.
    EXPECT_EQ(Rows("Hasil"), (std::vector<std::string>{"ikon_koin Sorvi Coin " + std::to_string(c.gold)}))
        << "an empty roll still shows the gold";
}

INSTANTIATE_TEST_SUITE_P(Objectives, DungeonGold, ::testing::ValuesIn(kGoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dungeon, ARollKeepsItsNamesAndAmountsInOrderAndARescoringStartsThemAgain) {
    LoadScene(std::string(kPlayer) + ", " + RunObjects(kRoll));
    QueueRoll();
    Run().DapatRewards();
    // The two lists run in parallel: entry i of the amounts belongs to entry i of the names.
    EXPECT_EQ(Run().SaveNamaItem, (std::vector<std::string>{"Batu Rubi", "Pedang Tua", "Ramuan"}));
    EXPECT_EQ(Run().SaveJumlahItem, (std::vector<int32_t>{1, 5, 2}));
    // The coin row comes last. With no tagged objects all targets are 0 and count as met, so the
    // gold is 200 + 3 * 500 = 1700.
    EXPECT_EQ(Rows("Hasil"), (std::vector<std::string>{"ikon_rubi Batu Rubi 1", "ikon_pedang Pedang Tua 5",
                                                       "ikon_ramuan Ramuan 2", "ikon_koin Sorvi Coin 1700"}));
    // The same name twice, each roll with its own row; the lists hold only the new roll, the rows stay.
    for (double draw : {0, 2, 1, 2, 0, 1, 1}) {
        // Again a count of 3, then "Ramuan" with 5, "Ramuan" with 1 and "Pedang Tua" with 5.
        engine.GetRandom().QueueDraw(draw);
    }
    Run().DapatRewards();
    EXPECT_EQ(Run().SaveNamaItem, (std::vector<std::string>{"Ramuan", "Ramuan", "Pedang Tua"}));
    EXPECT_EQ(Run().SaveJumlahItem, (std::vector<int32_t>{5, 1, 5}));
    // Four rows from the first scoring and four from the second.
    EXPECT_EQ(Rows("Hasil").size(), 8u);
}

// The way of claiming, the items the player should hold afterwards and how many interstitials were
// shown.
struct ClaimCase {
    const char* name;
    bool doubled;
    int32_t rubi, pedang, ramuan;
    int interstitials;
};

// The roll is 1, 5 and 2, so doubling gives 2, 10 and 4. Only the normal claim shows an
// interstitial, since the double one already had its rewarded video.
const ClaimCase kClaimCases[] = {
    {"Normal", false, 1, 5, 2, 1},
    {"DoubleAfterACompletedAdvert", true, 2, 10, 4, 0},
};

class DungeonClaim : public Dungeon, public ::testing::WithParamInterface<ClaimCase> {
protected:
    // Compares whole lines, so a longer line that merely contains the text is not counted.
    int Logged(const char* text) {
        int count = 0;
        for (const runtime::LogLine& line : engine.GetLog().Lines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
};

TEST_P(DungeonClaim, PaysTheRollItsWayAndTheGoldOnceThenSumsUpWhatWasPaid) {
    const ClaimCase& c = GetParam();
    // Tanda and Akhir start inactive and are shown by the two events, so their active state tells
    // whether the event has fired.
    LoadScene(std::string(kPlayer) + ", " + kAds + ", " +
              RunObjects(std::string(kRoll) + R"(, "OnClaimedButtonPressed": [{"object": "Tanda", "component":
                  "ActivationEvents", "method": "Show"}], "OnFinishRewards": [{"object": "Akhir", "component":
                  "ActivationEvents", "method": "Show"}])") +
              R"(, {"name": "Tanda", "active": false, "components": [{"class": "ActivationEvents"}]},
                   {"name": "Akhir", "active": false, "components": [{"class": "ActivationEvents"}]})");
    QueueRoll();
    Run().DapatRewards();
    // Set by hand so that the claim has something to clear.
    LightingManager::ResetWaktu = true;
    if (c.doubled) {
        Run().ClaimDouble();
        EXPECT_EQ(Held("Ramuan"), 0) << "nothing before the advert completes";
        // The reward arrives on a later frame than the request, while ClaimNormal below pays
        // within its call.
        engine.RunFrames(3);
    } else {
        Run().ClaimNormal();
    }
    EXPECT_EQ(Held("Batu Rubi"), c.rubi);
    EXPECT_EQ(Held("Pedang Tua"), c.pedang);
    EXPECT_EQ(Held("Ramuan"), c.ramuan);
    EXPECT_EQ(Gold(), 1700.0) << "the gold is never doubled";
    // The gold reaches the player as a currency and as the item of the same name, both with the
    // full amount.
    EXPECT_EQ(Held("Sorvi Coin"), 1700);
    EXPECT_TRUE(Object("Tanda").IsActiveSelf());
    EXPECT_FALSE(LightingManager::ResetWaktu.Value()) << "cleared when the summary starts";
    EXPECT_EQ(Logged("Advert: interstitial shown"), c.interstitials);

    // The summary rows are there 0.05 s after the claim, built from the amounts paid and not from
    // the roll.
    engine.RunSeconds(0.05f);
    const std::string times = c.doubled ? "2" : "1";
    EXPECT_EQ(Rows("Info"), (std::vector<std::string>{"ikon_rubi Batu Rubi " + std::to_string(c.rubi),
                                                      "ikon_pedang Pedang Tua " + std::to_string(c.pedang),
                                                      "ikon_ramuan Ramuan " + std::to_string(c.ramuan),
                                                      "ikon_koin Sorvi Coin 1700"}));
    // The second event is still due at this point and has fired once another 0.12 s have passed.
    EXPECT_FALSE(Object("Akhir").IsActiveSelf());
    engine.RunSeconds(0.12f);
    EXPECT_TRUE(Object("Akhir").IsActiveSelf()) << "OnFinishRewards 0.1 s after the summary rows";
}

INSTANTIATE_TEST_SUITE_P(Claims, DungeonClaim, ::testing::ValuesIn(kClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dungeon, ADoubleClaimWithoutACompletedAdvertPaysNothing) {
    LoadScene(std::string(kPlayer) + ", " + kAds + ", " + RunObjects(kRoll));
    QueueRoll();
    Run().DapatRewards();
    auto& simulated = engine.GetService<advert::Adverts>().Simulated().Settings();
    // The first attempt has a video that is closed early. The second, below, has no video to show,
    // so both ways of missing the reward are covered.
    simulated.outcome = advert::RewardedOutcome::ClosedEarly;
    Run().ClaimDouble();
    engine.RunFrames(3);
    simulated.rewardedAvailable = false;
    Run().ClaimDouble();
    engine.RunFrames(3);
    EXPECT_EQ(Held("Batu Rubi"), 0);
    EXPECT_EQ(Gold(), 0.0);
    // The failed attempts left the saved roll in place, and the claim pays its plain amounts.
    Run().ClaimNormal();
    EXPECT_EQ(Held("Pedang Tua"), 5) << "the player can still claim normally";
}

TEST_F(Dungeon, MissingPiecesAreOneErrorLineEach) {
    // No hub: a claim pays nothing and builds no summary.
    LoadScene(RunObjects(kRoll));
    QueueRoll();
    Run().DapatRewards();
    Run().ClaimNormal();
    errors.Expect({"Dungeon (DungeonSystem): ClaimNormal ignored: no CharacterStatsSorviDev is published"});
    // This scene holds no advert manager either, so the double claim stops before a video is
    // requested.
    Run().ClaimDouble();
    errors.Expect({"Dungeon (DungeonSystem): ClaimDouble ignored: no SorviDevAdsManager is published"});
    // Longer than the summary took in the claim test, so empty rows mean that none was started.
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(Rows("Info").empty());

    // A name without an item definition still gets its row; an item without an icon keeps the
    // template's picture.
    Run().NamaItemHadiah = {"Hilang", "Polos"};
    // Called by hand because the scene's own start has already run with an empty prize list.
    Run().Start();
    errors.Expect(
        {"inventory: no item definition named \"Hilang\"",
         "Dungeon (DungeonSystem): the row of \"Polos\": item \"Polos\" has no sprite attribute \"Icon\""});
    // The sprite is empty for both, hence the leading blank; name and amount are still filled in.
    EXPECT_EQ(Rows("Hadiah"), (std::vector<std::string>{" Hilang x", " Polos x"}));

    // The roll has a single count entry, so it yields 3 items whatever is drawn. With the coin
    // that makes four rows, and each reports the missing template once.
    Run().PrefabObject = {};
    Run().DapatRewards();
    errors.ExpectWith({"PrefabObject is not set", "PrefabObject is not set", "PrefabObject is not set",
                       "PrefabObject is not set"});
    // SetText stops at the missing text with one line and does not go on to report the others.
    Run().Teks_Quest_Box = {};
    Run().SetText();
    errors.Expect({"Dungeon (DungeonSystem): SetText ignored: Teks_Quest_Box is not set"});
}

}  // namespace
}  // namespace sorvi::game
