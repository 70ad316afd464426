// The expectations on which sounds were played, in order, and on how far a quest has counted.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioPlay.h"
#include "platform/quest/MessageSystem.h"
#include "platform/quest/QuestSystem.h"
#include "platform/render/AssetStore.h"
#include "platform/render/AudioSource.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::app {
namespace {

// Plays sounds and sends quest messages from C++ and checks what scenario lines then say about
// them. The sound tests share a fixture that makes three plays, numbered 1 to 3, in a session of
// its own for each test. "expect sound" searches forward from the last match and moves that
// starting point to the play it finds, while "expect nosound" searches from the same point without
// moving it, so the order of the lines in a test matters. The quest test sends messages and
// compares the counts as a list.
const BadLine kBadLines[] = {
    {"SoundWithoutClip", "expect sound\n", "t.txt:1: expected sound CLIP [from PATH]"},
    {"SoundFromNothing", "expect sound ding from\n", "t.txt:1: expected sound CLIP [from PATH]"},
    {"SoundAtAPath", "expect sound ding at Horn\n", "t.txt:1: expected sound CLIP [from PATH]"},
    {"NoSoundWithAWordTooMany", "expect nosound ding from Horn now\n",
     "t.txt:1: expected nosound CLIP [from PATH]"},
    {"QuestWithoutComparison", "expect quest Nelayan\n", "t.txt:1: expected quest ID OP VALUE"},
    {"QuestOfNoneLoaded", "expect quest Nelayan == [0]\n", "t.txt:1: no quest 'Nelayan' is loaded; none is"},
};

class SoundAndQuestBadLineTest : public ::testing::TestWithParam<BadLine> {};

// The quest row depends on no quest being loaded at the start, which is what makes the message end
// in "none is".
TEST_P(SoundAndQuestBadLineTest, ExitsTwoNamingTheLine) {
    ExpectRefused(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundAndQuestBadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Two sources playing two clips, in the order ding (Horn), dong (Bell), ding (Bell).
class SoundExpectationTest : public ::testing::Test {
protected:
    // A fatal failure here returns before any sound is played, and GoogleTest then skips the test
    // body.
    void SetUp() override {
        ASSERT_TRUE(live.Started());
        PlayThree();
    }
    // Kept apart from SetUp so that a test can call it again after a restart. It asks for the
    // engine and the asset store each time, because objects and clips from before the restart do
    // not belong to the new program.
    void PlayThree() {
        runtime::Engine& engine = live.Get().GetEngine();
        auto& assets = engine.GetService<render::AssetStore>();
        auto ding = assets.Add("ding", render::AudioClip{"", 0.2f});
        auto dong = assets.Add("dong", render::AudioClip{"", 0.2f});
        auto& horn = engine.CreateObject("Horn").AddComponent<render::AudioSource>();
        auto& bell = engine.CreateObject("Bell").AddComponent<render::AudioSource>();
        // The order of these three calls gives the plays the numbers that the messages below
        // mention.
        horn.PlayOneShot(ding);
        bell.PlayOneShot(dong);
        bell.PlayOneShot(ding);
    }
    // Drops the message; tests that check the wording call live.Run themselves.
    Outcome::Kind Run(const std::string& line) { return live.Run(line).kind; }

    LiveSession live;
};

// The first match is play 2, so the search for ding starts after it and finds play 3, not play 1.
// With nothing left after 3, the last line fails.
TEST_F(SoundExpectationTest, AMatchIsTheNextStartingPoint) {
    EXPECT_EQ(Run("expect sound dong"), Outcome::Kind::Ok);
    EXPECT_EQ(Run("expect nosound dong"), Outcome::Kind::Ok);  // only before the match
    EXPECT_EQ(Run("expect sound ding"), Outcome::Kind::Ok);    // the third play
    const Outcome missed = live.Run("expect sound ding");
    EXPECT_EQ(missed.kind, Outcome::Kind::Failed);
    EXPECT_EQ(missed.message, "sound \"ding\": not played after sound 3 (3 sounds so far)");
}

// The Bell's ding is play 3. That match passes over plays 1 and 2, so the Horn's ding, play 1, can
// no longer be found.
TEST_F(SoundExpectationTest, FromNamesTheSource) {
    EXPECT_EQ(Run("expect sound ding from Bell"), Outcome::Kind::Ok);  // skips the Horn's ding
    EXPECT_EQ(Run("expect nosound dong from Bell"), Outcome::Kind::Ok);
    const Outcome missed = live.Run("expect sound ding from Horn");
    EXPECT_EQ(missed.kind, Outcome::Kind::Failed);
    EXPECT_EQ(missed.message, "sound \"ding\" from Horn: not played after sound 3 (3 sounds so far)");
}

// The first line holds without moving the starting point; otherwise dong, play 2, would not be
// found by the next one. With "from Horn" the same clip passes, since only the Bell played it.
TEST_F(SoundExpectationTest, NoSoundNamesThePlayItFound) {
    EXPECT_EQ(Run("expect nosound clang"), Outcome::Kind::Ok);
    const Outcome seen = live.Run("expect nosound dong");
    EXPECT_EQ(seen.kind, Outcome::Kind::Failed);
    EXPECT_EQ(seen.message, "nosound \"dong\": it was played (sound 2 of 3)");
    EXPECT_EQ(Run("expect nosound dong from Horn"), Outcome::Kind::Ok);
}

// Before the restart the starting point is play 3. If it were kept, the new Horn's ding, play 1,
// would be missed.
TEST_F(SoundExpectationTest, ARestartSearchesTheNewProgramsSoundsFromItsStart) {
    EXPECT_EQ(Run("expect sound ding from Bell"), Outcome::Kind::Ok);
    ASSERT_EQ(Run("restart"), Outcome::Kind::Ok);
    EXPECT_EQ(Run("expect nosound ding"), Outcome::Kind::Ok);
    PlayThree();
    EXPECT_EQ(Run("expect sound ding from Horn"), Outcome::Kind::Ok);  // the new program's first play
}

// The list has one count for each objective, in the order they are defined, here ikan and then
// kaleng.
TEST(ScenarioQuestTest, QuestCountsCompareAsAList) {
    LiveSession live;
    ASSERT_TRUE(live.Started());
    runtime::Engine& engine = live.Get().GetEngine();
    quest::QuestDefinition fishing{"Nelayan", "", {{"item", "ikan", 3}, {"item", "kaleng", 1}}, {}};
    ASSERT_TRUE(engine.GetService<quest::QuestSystem>().Add({fishing}));
    EXPECT_EQ(live.Run("expect quest Nelayan == [0, 0]").kind, Outcome::Kind::Ok);
    // A message counts only when the whole name matches: "item:ikanmas" begins with ikan but adds
    // nothing, so the list stays at [1, 0].
    engine.GetService<quest::MessageSystem>().Send("item:ikan");
    engine.GetService<quest::MessageSystem>().Send("item:ikanmas");  // counts nothing
    EXPECT_EQ(live.Run("expect quest Nelayan == [1, 0]").kind, Outcome::Kind::Ok);
    EXPECT_EQ(live.Run("expect quest Nelayan != [0, 0]").kind, Outcome::Kind::Ok);
    const Outcome missed = live.Run("expect quest Nelayan == [2, 0]");
    EXPECT_EQ(missed.kind, Outcome::Kind::Failed);
    EXPECT_EQ(missed.message, "quest Nelayan == [2, 0], seen [1, 0]");
    // A misspelt quest is bad input and not a failed comparison, and the message lists the loaded
    // ones to help find the right name.
    const Outcome unknown = live.Run("expect quest Nelayn == [1, 0]");
    EXPECT_EQ(unknown.kind, Outcome::Kind::BadInput);
    EXPECT_EQ(unknown.message, "no quest 'Nelayn' is loaded; loaded: Nelayan");
}

}  // namespace
}  // namespace sorvi::app
