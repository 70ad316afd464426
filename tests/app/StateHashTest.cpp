/*
 * Checks the hash that sums up a program's state, from single values up to scenario files that
 * carry expected hashes. StateHasher is fed values directly at first; live sessions then show that
 * a change to some part of the state changes the hash, and that equal runs give equal hashes.
 * RewriteHashes is tested as plain text in, text out. The last group puts scenario files on disk
 * and runs them with updating switched on, where the hashes seen during the run are written back
 * and a second, ordinary run must accept them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Captured.h"
#include "ScenarioPlay.h"
#include "app/Registration.h"
#include "app/StateHash.h"
#include "app/scenario/HashUpdate.h"
#include "app/scenario/Runner.h"
#include "game/fishing/ReelInHost.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/ClassField.h"

namespace sorvi::app {
namespace {

using reflect::Value;

// Feeds the values into one hasher in order, so the result depends on their sequence and on where
// one ends and the next begins.
uint64_t HashOf(const std::vector<Value>& values) {
    StateHasher h;
    for (const Value& v : values) {
        h.Add(v);
    }
    return h.Result();
}

// The stream's bytes are fixed (tag, then 8 little-endian bytes): the hash of one integer is the same
// number on every platform and compiler.
TEST(StateHasherTest, TheByteStreamIsFixed) {
    StateHasher h;
    h.Int(1);
    EXPECT_EQ(h.Result(), 0xedde65ec42d6cbc4ull);
    EXPECT_EQ(StateHasher().Result(), 14695981039346656037ull);  // nothing added: the offset basis
    // The text form is padded to 16 digits, giving 18 characters with the prefix. Other tests here
    // cut hashes out of output by that fixed length.
    EXPECT_EQ(HashText(0x2a), "0x000000000000002a");
}

// Values that behave alike must hash alike even if their bits differ. Zero has two signs, and a
// NaN may differ in its sign or its payload; each group has to end up as one value. Beyond that no
// rounding is allowed: nextafter gives the very next double after 1.0, and it must already change
// the hash.
TEST(StateHasherTest, FloatsAreHashedByTheirBitsWithZeroAndNaNNormalised) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(HashOf({Value::Float(0.0)}), HashOf({Value::Float(-0.0)}));
    EXPECT_EQ(HashOf({Value::Float(nan)}), HashOf({Value::Float(-nan)}));
    EXPECT_EQ(HashOf({Value::Float(nan)}),
              HashOf({Value::Float(std::numeric_limits<double>::signaling_NaN())}));
    // The smallest change of a float is a change of state.
    EXPECT_NE(HashOf({Value::Float(1.0)}), HashOf({Value::Float(std::nextafter(1.0, 2.0))}));
    EXPECT_NE(HashOf({Value::Float(0.0)}), HashOf({Value::Float(nan)}));
}

TEST(StateHasherTest, TypesAndBoundariesNeverRunTogether) {
    // Each pair would collide if some piece of structure were left out. Without type tags, the
    // integer 1 and true could look the same; without text lengths, "ab" and "a", "b" would. The
    // pair [1], 2 against [1, 2] holds the same numbers and differs only in where the list ends.
    // The last pair shows that an empty string still leaves a trace.
    const std::vector<std::pair<std::vector<Value>, std::vector<Value>>> differ = {
        {{Value::Int(1)}, {Value::Float(1.0)}},
        {{Value::Int(1)}, {Value::Bool(true)}},
        {{Value::Int(1)}, {Value::String("1")}},
        {{Value::String("ab")}, {Value::String("a"), Value::String("b")}},
        {{Value::List({Value::String("a"), Value::String("b")})}, {Value::List({Value::String("ab")})}},
        {{Value::List({Value::Int(1)}), Value::Int(2)}, {Value::List({Value::Int(1), Value::Int(2)})}},
        {{Value()}, {Value::List({})}},
        {{Value::String("")}, {}},
    };
    for (size_t i = 0; i < differ.size(); ++i) {
        EXPECT_NE(HashOf(differ[i].first), HashOf(differ[i].second)) << "pair " << i;
    }
    // A record hashes as the list of its members.
    EXPECT_EQ(HashOf({Value::Record({"a"}, {Value::Int(3)})}), HashOf({Value::List({Value::Int(3)})}));
}

// The hash of the state after `setup`, then after `change` too.
struct Change {
    // The name becomes part of the test's name, so it may hold only letters and digits. The setup
    // may be empty; the change must lead to a different hash.
    std::string name;
    std::string setup;
    std::string change;
};

class StateHashChangeTest : public ::testing::TestWithParam<Change> {};

// Sends the lines one at a time to a session that keeps its state, so a second call goes on where
// the first stopped. Empty text runs nothing and returns the hash of the state as it stands. A
// line that fails is noted and the loop continues, because GoogleTest's ASSERT macros cannot be
// used in a function that returns a value.
uint64_t RunAndHash(LiveSession& session, const std::string& lines) {
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        const Outcome outcome = session.Run(line);
        EXPECT_EQ(outcome.kind, Outcome::Kind::Ok) << line << ": " << outcome.message;
    }
    return session.Get().StateHash();
}

// The order matters: both sessions are set up and compared, the first is hashed again to show that
// reading the state does not alter it, and only then is the change applied to it. What differs at
// the end therefore comes from the change alone and not from the setup or from chance differences
// between programs.
TEST_P(StateHashChangeTest, EachPartOfTheStateTakesPart) {
    const Change& c = GetParam();
    LiveSession a;
    LiveSession b;
    ASSERT_TRUE(a.Started() && b.Started());
    const uint64_t before = RunAndHash(a, c.setup);
    EXPECT_EQ(RunAndHash(b, c.setup), before) << "two programs in the same state";
    EXPECT_EQ(a.Get().StateHash(), before) << "hashing changes nothing";
    EXPECT_NE(RunAndHash(a, c.change), before);
}

// One row for each part of the state that must count. TheInventory loads Map1 in its setup, not in
// its change, so the scene switch is already in the first hash and only the given item can make
// the difference.
INSTANTIATE_TEST_SUITE_P(
    Parts, StateHashChangeTest,
    ::testing::Values(Change{"ADesignerField", "", "set Lantern LanternKeeper.Colour \"White\""},
                      Change{"AnElementOfAList", "", "set Lantern LanternKeeper.Fuels[0].Minutes 31"},
                      Change{"TheActiveFlag", "", "active Decor true"},
                      Change{"ThePose", "", "call Lantern LanternKeeper.Light\nwait 0.2"},
                      Change{"AClassWideField", "", "set static LanternKeeper.Lit 7"},
                      Change{"ANewObject", "", "spawn templates/Spark.json"},
                      Change{"TheLoadedScene", "", "load Courtyard"},
                      Change{"TheInventory", "load Map1", "give Player \"Ramuan Merah\" 1"},
                      Change{"TheSavedSlot", "", "record Some/Key {\"v\": 1}"}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// A game class that keeps a class-wide field the registry does not declare would be left out of the
// hash: every one the program has must be declared with ClassBuilder::Static.
TEST(StateHashTest, EveryClassWideFieldOfTheProgramIsDeclared) {
    runtime::Engine engine;
    auto& registry = engine.GetService<reflect::Registry>();
    RegisterClasses(registry);
    // Fields are matched by address, which needs no agreement on names between the two registries.
    std::set<const void*> declared;
    for (const std::string& name : registry.ClassNames()) {
        for (const reflect::StaticFieldInfo& field : registry.FindClass(name)->statics) {
            declared.insert(field.field);
        }
    }
    // The reel-in game's view of the fishing controller holds the very component SistemMancing.instance
    // holds (the controller publishes itself in both), so the hash sees it there.
    declared.insert(&game::ReelInHost::instance);
    // With an empty registry the loop below would check nothing and pass, so that case is made a
    // failure.
    ASSERT_GT(runtime::ClassFieldRegistry::Count(), 0u);
    // Walks the list the other way round, from the fields that exist to those declared. A new
    // class-wide field that no class declares fails here, with its index in the message.
    for (size_t i = 0; i < runtime::ClassFieldRegistry::Count(); ++i) {
        EXPECT_TRUE(declared.count(runtime::ClassFieldRegistry::At(i).field) == 1)
            << "class-wide field " << i << " is declared by no class (ClassBuilder::Static)";
    }
}

TEST(StateHashTest, TwoRunsPrintTheSameHashes) {
    const std::string scenario =
        "hash\npress Canvas/Btn_Nyala\nwait 1.5\nhash\nload Courtyard\nhash\nrestart\nhash\n";
    // Hashes are taken at the start, after play, in another scene and after a restart, so two runs
    // that drift apart at one of these points are caught.
    const Played first = Play(scenario);
    const Played second = Play(scenario);
    EXPECT_EQ(first.status, kExitOk) << first.err;
    EXPECT_EQ(first.out, second.out);
    size_t lines = 0;
    // Starting the next search one character further on keeps it from finding the same match for
    // ever.
    for (size_t at = first.out.find("hash 0x"); at != std::string::npos;
         at = first.out.find("hash 0x", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 4u) << first.out;
    // A restart puts the program back where it started (storage holds nothing saved here).
    const size_t firstAt = first.out.find("hash 0x");
    const size_t lastAt = first.out.rfind("hash 0x");
    // The 23 characters are "hash 0x" (7) and the 16 digits. The first and the last hash must
    // agree, so the restart has to undo the button press, the elapsed time and the scene change.
    EXPECT_EQ(first.out.substr(firstAt, 23), first.out.substr(lastAt, 23)) << first.out;
}

TEST(StateHashTest, AnExpectedHashHoldsOrFailsWithBothValues) {
    const Played seen = Play("hash\n");
    const size_t at = seen.out.find("hash 0x");
    ASSERT_NE(at, std::string::npos) << seen.out;
    // Skips the 5 characters of "hash " and takes 18: the prefix 0x and 16 digits.
    const std::string hash = seen.out.substr(at + 5, 18);

    EXPECT_EQ(Play("expect hash " + hash + "\n").status, kExitOk);
    // The prefix is written 0X as well, so both the digits and the prefix are tried in capitals.
    const std::string upper = "0X" + [&] {
        std::string digits = hash.substr(2);
        for (char& c : digits) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return digits;
    }();
    EXPECT_EQ(Play("expect hash " + upper + "\n").status, kExitOk) << "hex digits of either case";

    const Played wrong = Play("expect hash 0x1\n");
    EXPECT_EQ(wrong.status, kExitFailed);
    // The short 0x1 is accepted as input but reported at full width, which lets the expected and
    // the seen value be compared digit by digit.
    EXPECT_NE(wrong.out.find("t.txt:1: expectation failed: hash == 0x0000000000000001, seen " + hash),
              std::string::npos)
        << wrong.out;

    // In turn: no value, no prefix, a prefix without digits, a letter that is not a hex digit, 17
    // digits where 16 fit, a quoted value, two values, and an argument to the plain hash command,
    // which takes none. These are bad input, not failed expectations.
    for (const std::string bad :
         {"expect hash", "expect hash 12", "expect hash 0x", "expect hash 0xfg",
          "expect hash 0x00000000000000001", "expect hash \"0x1\"", "expect hash 0x1 0x2", "hash now"}) {
        const Played played = Play(bad + "\n");
        EXPECT_EQ(played.status, kExitBadInput) << bad;
        EXPECT_NE(played.err.find("t.txt:1: "), std::string::npos) << bad << ": " << played.err;
    }
}

struct Rewrite {
    std::string name;
    std::string text;
    // Maps a line number, counted from 1, to the hash the run saw there. A line without an entry
    // was not reached and keeps its old value.
    std::map<int, uint64_t> seen;
    // The hash to add as a new last line, or nothing if none is wanted. It is used only if the
    // text has no expect hash line at all.
    std::optional<uint64_t> append;
    std::string expected;
};

class RewriteHashesTest : public ::testing::TestWithParam<Rewrite> {};

TEST_P(RewriteHashesTest, OnlyTheHashValuesChange) {
    const Rewrite& r = GetParam();
    EXPECT_EQ(RewriteHashes(r.text, r.seen, r.append), r.expected);
}

// The rows fix what must survive a rewrite: spaces, tabs, trailing comments, line endings and a
// missing last newline. An entry for a line that merely mentions a hash, such as a commented one,
// has no effect. An added line takes over the file's own line ending, and a last line without a
// newline gets one first, or the new command would be glued to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteHashesTest,
    ::testing::Values(
        Rewrite{"TheValueOfASeenLine",
                "wait 1\nexpect hash 0x1\n",
                {{2, 0xab}},
                0xcd,
                "wait 1\nexpect hash 0x00000000000000ab\n"},
        Rewrite{"SpacingAndCommentKept",
                "  expect\thash   0x1   # the end\n",
                {{1, 0xab}},
                std::nullopt,
                "  expect\thash   0x00000000000000ab   # the end\n"},
        Rewrite{"EachLineItsOwnValue",
                "expect hash 0x1\nexpect hash 0x2",
                {{1, 0xa}, {2, 0xb}},
                std::nullopt,
                "expect hash 0x000000000000000a\nexpect hash 0x000000000000000b"},
        Rewrite{"ALineNotRunStays",
                "expect hash 0x1\nexpect hash 0x2\n",
                {{1, 0xa}},
                std::nullopt,
                "expect hash 0x000000000000000a\nexpect hash 0x2\n"},
        Rewrite{"CarriageReturnsStay",
                "wait 1\r\nexpect hash 0x1\r\n",
                {{2, 0xa}},
                std::nullopt,
                "wait 1\r\nexpect hash 0x000000000000000a\r\n"},
        Rewrite{"OtherLinesNamingHashStay",
                "print Player X.hash\n# expect hash 0x1\n",
                {{1, 0xa}, {2, 0xa}},
                std::nullopt,
                "print Player X.hash\n# expect hash 0x1\n"},
        Rewrite{"NoHashLineNoneAdded", "wait 1\n", {}, std::nullopt, "wait 1\n"},
        Rewrite{"AddedAtTheEnd", "wait 1\n", {}, 0xab, "wait 1\nexpect hash 0x00000000000000ab\n"},
        Rewrite{"AddedAfterALastLineWithoutNewline",
                "wait 1",
                {},
                0xab,
                "wait 1\nexpect hash 0x00000000000000ab\n"},
        Rewrite{"AddedWithCarriageReturns",
                "wait 1\r\n",
                {},
                0xab,
                "wait 1\r\nexpect hash 0x00000000000000ab\r\n"},
        Rewrite{"NotAddedBesideAnExistingOne", "expect hash 0x1\n", {}, 0xab, "expect hash 0x1\n"}),
    [](const ::testing::TestParamInfo<Rewrite>& info) { return info.param.name; });

// `sorvi run --update-hashes` on a file of its own.
class UpdateHashesTest : public ::testing::Test {
protected:
    // The file is named after the running test, so tests of this group running at the same time do
    // not write over each other's scenario.
    void SetUp() override {
        mFile = std::filesystem::temp_directory_path() /
                ("sorvi-hashes-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
    }
    void TearDown() override { std::filesystem::remove(mFile); }

    // Binary mode here and in Read keeps line endings exactly as given on each platform. The
    // stream is a temporary that closes at the end of the statement, so the text is on disk before
    // a run opens the file.
    void Write(const std::string& text) { std::ofstream(mFile, std::ios::binary) << text; }
    std::string Read() const {
        std::ifstream in(mFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Plays the file through RunScenarioFile, the way that may write to it. Adding a missing hash
    // line is a separate switch from updating existing ones and is off by default.
    Played Run(bool update, bool add = false) {
        SessionOptions options;
        options.contentDir = SORVI_CONTENT_DIR;
        options.buildList = "examples.json";
        options.quiet = true;
        options.updateHashes = update;
        options.addHashes = add;
        CommandTable table;
        AddBuiltinCommands(table);
        return Capture([&](std::FILE* out, std::FILE* err) {
            return RunScenarioFile(mFile.string(), options, table, RegisterClasses, out, err);
        });
    }

    std::filesystem::path mFile;
};

TEST_F(UpdateHashesTest, RewritesTheValuesAndThenTheScenarioPasses) {
    // The text mixes both kinds of line ending, has a comment after one hash and no newline at the
    // end, so a rewrite that tidied the file would be noticed.
    const std::string text =
        "# two points\r\nexpect hash 0x1 # start\npress Canvas/Btn_Nyala\nwait 1\n"
        "expect Lantern LanternKeeper.Colour == Blue\nexpect hash 0x2";
    Write(text);
    EXPECT_EQ(Run(false).status, kExitFailed);
    const Played update = Run(true);
    EXPECT_EQ(update.status, kExitOk) << update.out << update.err;
    EXPECT_NE(update.out.find("expect hash lines updated"), std::string::npos) << update.out;
    // Only the two values changed: with every hash written as H, the files read the same.
    const std::string rewritten = Read();
    const std::regex written("0x[0-9a-f]{16}");
    std::string before = text;
    // The hashes cannot be known beforehand, so both texts get the same placeholder: the 3
    // characters of 0x1 and 0x2 in the original, and each 16-digit value in the rewritten file.
    // Whatever still differs was changed outside the values.
    before.replace(before.find("0x1"), 3, "H");
    before.replace(before.find("0x2"), 3, "H");
    EXPECT_EQ(std::regex_replace(rewritten, written, "H"), before) << rewritten;
    EXPECT_EQ(Run(false).status, kExitOk) << Read();
    // A second update finds nothing to do, says so and leaves the file as it was.
    const Played again = Run(true);
    EXPECT_NE(again.out.find("every expect hash line is up to date"), std::string::npos) << again.out;
    EXPECT_EQ(Read(), rewritten);
}

TEST_F(UpdateHashesTest, AScenarioWithoutAHashLineGetsOneOnlyWhenAsked) {
    Write("wait 0.5\n");
    const Played plain = Run(true);
    EXPECT_EQ(plain.status, kExitOk);
    EXPECT_NE(plain.out.find("no expect hash line"), std::string::npos) << plain.out;
    EXPECT_EQ(Read(), "wait 0.5\n");

    EXPECT_EQ(Run(true, true).status, kExitOk);
    const std::string added = Read();
    ASSERT_EQ(added.rfind("wait 0.5\nexpect hash 0x", 0), 0u) << added;
    // The digits are unknown, so only the length is compared, with a sample value of full width.
    // It shows that one line was added and nothing more.
    EXPECT_EQ(added.size(), std::string("wait 0.5\nexpect hash 0x0123456789abcdef\n").size());
    EXPECT_EQ(Run(false).status, kExitOk) << added;
}

TEST_F(UpdateHashesTest, OtherFailuresStillFailAndBadInputWritesNothing) {
    Write("expect hash 0x1\nexpect Lantern LanternKeeper.Colour == Green\n");
    const Played failed = Run(true);
    EXPECT_EQ(failed.status, kExitFailed);
    EXPECT_NE(Read().find("expect hash 0x"), std::string::npos);
    EXPECT_EQ(Read().find("expect hash 0x1\n"), std::string::npos) << "the value is written still";

    const std::string bad = "expect hash 0x1\nload Nowhere\n";
    Write(bad);
    EXPECT_EQ(Run(true).status, kExitBadInput);
    EXPECT_EQ(Read(), bad);
}

}  // namespace
}  // namespace sorvi::app
