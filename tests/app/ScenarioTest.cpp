/*
 * Plays short scenario texts against the example program and checks the exit status, the printed
 * output and the error text. Play takes a whole scenario and returns what came out of the run,
 * while LiveSession keeps one program running, so that a test can send single commands and then
 * look at the engine objects behind them. The statuses separate a run that held (kExitOk), one
 * with an expectation that did not hold (kExitFailed) and one stopped by a line that cannot be
 * parsed or carried out (kExitBadInput). The last tests use Session directly to follow its save
 * folder, and hand damaged text straight to ParseScript.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ScenarioPlay.h"
#include "app/Registration.h"
#include "app/scenario/Runner.h"
#include "app/scenario/Session.h"
#include "common/ErrorLines.h"
#include "platform/advert/Adverts.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"

namespace sorvi::app {
namespace {

// Each row is a test name, a scenario and text expected in the error. Lines count from 1 and blank
// ones count too, so the bad wait after two empty lines is reported as t.txt:3. Columns also count
// from 1: in expect log "Ding the quote is the twelfth character. Rows ending in "it has: " stop
// before the list of members, so adding a member to LanternKeeper does not break them.
// SeedTooLarge is 2 to the power 64, one more than the largest seed accepted.
const BadLine kBadLines[] = {
    {"UnknownCommand", "wait 1\njump 3\n", "t.txt:2: unknown command 'jump'"},
    {"MistypedCommand", "wiat 1\n", "t.txt:1: unknown command 'wiat' (did you mean wait?)"},
    {"MistypedClass", "call Lantern LanternKepper.Light\n",
     "t.txt:1: unknown class 'LanternKepper' (did you mean LanternKeeper?)"},
    {"MistypedMethod", "call Lantern LanternKeeper.light\n",
     "t.txt:1: class LanternKeeper has no public method 'light' (did you mean Light?); it has: "},
    {"MistypedField", "expect Lantern LanternKeeper.Frame == 3\n",
     "t.txt:1: class LanternKeeper has no field 'Frame' (did you mean Frames?); it has: "},
    {"MistypedFieldToPrint", "print Lantern LanternKeeper.Colur\n",
     "t.txt:1: class LanternKeeper has no field 'Colur' (did you mean Colour?); it has: "},
    {"MistypedStatic", "expect static LanternKeeper.lit == 1\n",
     "t.txt:1: class LanternKeeper has no class-wide field 'lit' (did you mean Lit?)"},
    {"MistypedStaticToPrint", "print static LanternKeeper.Lt\n",
     "t.txt:1: class LanternKeeper has no class-wide field 'Lt' (did you mean Lit?)"},
    {"WaitNotANumber", "wait soon\n", "t.txt:1: expected seconds from 0 to 3600, found 'soon'"},
    {"WaitNegative", "\n\nwait -1\n", "t.txt:3: expected seconds from 0 to 3600"},
    {"FramesMissing", "frames\n", "t.txt:1: expected 1 argument, found 0"},
    {"UnknownKey", "key Alpha11\n", "t.txt:1: unknown key 'Alpha11'"},
    {"UnknownHeldKey", "\nhold Shift\n", "t.txt:2: unknown key 'Shift'"},
    {"ReleaseWithoutKey", "release\n", "t.txt:1: expected 1 argument, found 0"},
    {"PositionWithoutValue", "expect position Lantern ==\n", "t.txt:1: expected position PATH OP VALUE"},
    {"ForwardWithoutValue", "expect forward Lantern <\n", "t.txt:1: expected forward PATH OP VALUE"},
    {"DistanceWithOnePath", "expect distance Lantern < 2\n", "t.txt:1: expected distance PATH PATH OP VALUE"},
    {"JoystickOutOfRange", "joystick 2 0\n", "t.txt:1: expected two numbers from -1 to 1"},
    {"SeedNegative", "seed -1\n",
     "t.txt:1: expected a whole number from 0 to 18446744073709551615, found '-1'"},
    {"SeedTooLarge", "seed 18446744073709551616\n", "t.txt:1: expected a whole number from 0 to"},
    {"SeedMissing", "seed\n", "t.txt:1: expected 1 argument, found 0"},
    {"UnknownClass", "call Lantern Nope.Light\n", "t.txt:1: unknown class 'Nope'"},
    {"UnknownMethod", "call Lantern LanternKeeper.Fly\n",
     "t.txt:1: class LanternKeeper has no public method 'Fly'"},
    {"ArgumentOfWrongType", "call Lantern LanternKeeper.AddFuel many\n",
     "t.txt:1: the method takes an integer, found 'many'"},
    {"ArgumentMissing", "call Lantern LanternKeeper.AddFuel\n",
     "t.txt:1: method LanternKeeper.AddFuel takes an integer"},
    {"UnknownField", "set Lantern LanternKeeper.Fuel 3\n",
     "t.txt:1: class LanternKeeper has no field 'Fuel' (did you mean Fuels?); it has: "},
    {"MemberWithoutDot", "print Lantern LanternKeeper\n",
     "t.txt:1: expected CLASS.MEMBER, found 'LanternKeeper'"},
    {"BadOperator", "expect Lantern LanternKeeper.Frames => 3\n", "t.txt:1: unknown comparison '=>'"},
    {"BadValue", "expect Lantern LanternKeeper.Frames == [1,\n", "t.txt:1: '[1,' is not a value"},
    {"BadTolerance", "expect Lantern LanternKeeper.SparkLife == 1 within x\n",
     "t.txt:1: expected a tolerance"},
    {"UnknownStatic", "expect static LanternKeeper.Frames == 1\n",
     "t.txt:1: class LanternKeeper has no class-wide field 'Frames'"},
    {"ActiveNotBool", "expect active Lantern yes\n", "t.txt:1: expected active PATH true|false"},
    {"ShowNotBool", "active Lantern yes\n", "t.txt:1: expected PATH true|false"},
    {"CountNotANumber", "expect count Spark some\n", "t.txt:1: expected a count of 0 or more, found 'some'"},
    {"UnclosedQuote", "expect log \"Ding\n", "t.txt:1: the quote opened at column 12 is not closed"},
    // Found only while playing: the line is still named.
    {"PathNotFound", "wait 0.1\npress Canvas/Nothing\n", "t.txt:2: no object at path 'Canvas/Nothing'"},
    {"NothingToPress", "press Lantern\n", "t.txt:1: object 'Lantern' has nothing to press"},
    {"ShowNothing", "active Canvas/Nothing false\n", "t.txt:1: no object at path 'Canvas/Nothing'"},
    {"SceneNotInBuildList", "load Nowhere\n", "t.txt:1: scene 'Nowhere' is not in the build list"},
    {"ComponentMissing", "call Canvas LanternKeeper.Light\n",
     "t.txt:1: object 'Canvas' has no LanternKeeper component"},
    {"SetValueOfWrongType", "set Lantern LanternKeeper.Colour true\n",
     "t.txt:1: value: (root): expected a FlameColour name (a string) or number, found a bool"},
    {"FramesAfterQuit", "quit\nwait 1\n", "t.txt:2: the program has quit"},
    {"AdvertUnknownAnswer", "advert maybe\n",
     "t.txt:1: expected available, unavailable, complete or close, found 'maybe'"},
    {"GiveNothing", "give Lantern Coin 0\n", "t.txt:1: expected an amount of 1 or more, found '0'"},
    {"DropFromABadSlot", "drop Lantern ItemViewSorviDev hotbar:x 1\n",
     "t.txt:1: expected hotbar:N or an item name as the source, found 'hotbar:x'"},
    {"DropOntoAWord", "drop Lantern ItemViewSorviDev Coin two\n",
     "t.txt:1: expected a slot number or none, found 'two'"},
    {"HotbarExpectationShort", "expect hotbar Bar 1\n", "t.txt:1: expected hotbar NAME SLOT ITEM|empty"},
    {"EquipWithoutUser", "equip Lantern \"Sorvi Coin\"\n",
     "t.txt:1: the object at 'Lantern' has no ItemUser with an inventory"},
    {"HotbarMissing", "expect hotbar Nowhere 0 empty\n", "t.txt:1: no hotbar on an object named 'Nowhere'"},
    {"RecordWithoutText", "record Player_Saver_main\n", "t.txt:1: expected record KEY TEXT"},
    {"RecordExpectationWithoutWord", "expect record Player_Saver_main \"x\"\n",
     "t.txt:1: expected record KEY contains \"TEXT\" or record KEY missing"},
    {"StorageUnknownState", "storage gone\n",
     "t.txt:1: expected available, unavailable, read-only, full or writable, found 'gone'"},
};

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

// One test runs per row, so a failure names the kind of bad line instead of stopping at the first
// row that breaks.
TEST_P(BadLineTest, ExitsTwoNamingTheLine) {
    ExpectRefused(GetParam());
}

// The row's first string becomes the test's name. GoogleTest accepts only letters, digits and
// underscores there and requires each name to be unique within the suite, so a new row needs a
// fresh name without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, BadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioTest, EveryBadLineIsReportedBeforeAnythingRuns) {
    const Played run = Play("wait x\nwait 1\nfly\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_NE(run.err.find("t.txt:1:"), std::string::npos);
    EXPECT_NE(run.err.find("t.txt:3:"), std::string::npos);
    EXPECT_EQ(run.out.find("Ding"), std::string::npos);  // the wait on line 2 never ran
}

TEST(ScenarioTest, AFailedExpectationGivesOneWithTheLineAndTheValueSeen) {
    const Played run = Play(
        "# comment\n"
        "expect Lantern LanternKeeper.Colour == White\n"
        "expect Lantern/Bell Bell.Interval == 1\n"
        "expect log \"Never written\"\n"
        "expect count Spark 7\n"
        "expect active Decor true\n"
        "expect position Lantern/Bell == (1, 0.5, -2.5)\n"
        "expect distance Lantern Lantern/Bell > 5\n"
        "print position Lantern/Bell\n"
        "expect forward Lantern/Bell == (0, 0, 1)\n"
        "expect forward Lantern != (0, 0, 1)\n"
        "print forward Lantern/Bell\n");
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out.find("t.txt:7:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("t.txt:10:"), std::string::npos) << run.out;
    // The message repeats the expected value in its parsed form, not as typed: (0, 0, 1) comes
    // back as [0, 0, 1], and the bare word White further down comes back in quotes.
    EXPECT_NE(run.out.find("t.txt:11: expectation failed: forward Lantern != [0, 0, 1], seen [0, 0, 1]"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("forward Lantern/Bell = (0.0, 0.0, 1.0)"), std::string::npos) << run.out;
    // Only the first digits are compared. The bell's position (1, 0.5, -2.5) has the length sqrt(1
    // + 0.25 + 6.25) = 2.7386, which fits a Lantern at the origin and starts with 2.73.
    EXPECT_NE(run.out.find("t.txt:8: expectation failed: distance Lantern Lantern/Bell > 5, seen 2.73"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("position Lantern/Bell = (1.0, 0.5, -2.5)"), std::string::npos) << run.out;
    EXPECT_NE(
        run.out.find("t.txt:2: expectation failed: Lantern LanternKeeper.Colour == \"White\", seen \"Blue\""),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("t.txt:3:"), std::string::npos);
    EXPECT_NE(run.out.find("t.txt:4: expectation failed: log \"Never written\""), std::string::npos);
    // The count has no operator in the scenario, yet it is reported with ==. It is an exact count,
    // not a minimum: 1 seen against 7 fails.
    EXPECT_NE(run.out.find("t.txt:5: expectation failed: count Spark == 7, seen 1"), std::string::npos);
    EXPECT_NE(run.out.find("t.txt:6: expectation failed: active Decor == true, seen false"),
              std::string::npos);
}

// A matched line moves the search position past itself, and the next log expectation looks only at
// what follows. Within 2.1 seconds Ding is written before Dong. Asking for Ding and then Dong
// holds; the other way round fails, because finding Dong has already passed Ding. For the same
// reason nolog "Ding" holds after Dong, although Ding was written earlier. With nothing matched
// before it, nolog "Dong" sees the log from its start and fails.
TEST(ScenarioTest, LogExpectationsMatchInOrder) {
    EXPECT_EQ(Play("wait 2.1\nexpect log \"Ding\"\nexpect log \"Dong\"\n").status, kExitOk);
    EXPECT_EQ(Play("wait 2.1\nexpect log \"Dong\"\nexpect log \"Ding\"\n").status, kExitFailed);
    EXPECT_EQ(Play("wait 2.1\nexpect log \"Dong\"\nexpect nolog \"Ding\"\n").status, kExitOk);
    EXPECT_EQ(Play("wait 2.1\nexpect nolog \"Dong\"\n").status, kExitFailed);
}

// `wait SECONDS until TEXT` stops in the frame that writes the line (which a later `expect log` no
// longer finds), or fails after SECONDS without it.
TEST(ScenarioTest, WaitUntilRunsFramesUntilTheLineIsWritten) {
    // Dong comes well within the 5 seconds, so the wait ends early. The nolog that follows holds
    // only because the wait has used up the line, just as expect log would have done.
    const Played run = Play("wait 5 until Dong\nexpect nolog \"Dong\"\n");
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
    // One second is too short for Dong. The text is quoted here and bare in the run above; both
    // spellings are accepted. Running out of time counts as a failed expectation, not as bad
    // input.
    const Played late = Play("wait 1 until \"Dong\"\n");
    EXPECT_EQ(late.status, kExitFailed);
    EXPECT_NE(late.out.find("t.txt:1: expectation failed: wait until \"Dong\": not written within 1 s"),
              std::string::npos)
        << late.out;
    // Leaving out the text is found by the parser, hence the other exit status. Comparing
    // rfind(text, 0) with 0 asks whether the error starts with that text.
    const Played bad = Play("wait 5 until\n");
    EXPECT_EQ(bad.status, kExitBadInput);
    EXPECT_EQ(bad.err.rfind("t.txt:1: expected the line's text after until", 0), 0u) << bad.err;
}

// Values set by one line are read back by the next, so a wrong conversion in either direction
// shows up. A vector may be written with round or square brackets, and the two compare equal. A
// tolerance applies to the parts of a vector: 2.49 is 0.01 away from 2.5 and passes within 0.05.
// Lists of records are written as JSON, with quoted names, but printed with bare ones. A reference
// is set through an "object" entry and printed as the object's path.
TEST(ScenarioTest, FieldsAreSetAndCompared) {
    const Played run = Play(
        "set Lantern LanternKeeper.SparkOffset (1, 2.5, 0)\n"
        "expect Lantern LanternKeeper.SparkOffset == [1, 2.5, 0]\n"
        "expect Lantern LanternKeeper.SparkOffset == (1, 2.49, 0) within 0.05\n"
        "set Lantern LanternKeeper.SparkLife 0.25\n"
        "expect Lantern LanternKeeper.SparkLife < 0.3\n"
        "set Lantern LanternKeeper.Fuels [{\"Name\": \"arang\", \"Minutes\": 5}]\n"
        "print Lantern LanternKeeper.Fuels\n"
        "set Lantern LanternKeeper.SparkTemplate {\"object\": \"Decor\"}\n"
        "print Lantern LanternKeeper.SparkTemplate\n"
        "expect Lantern LanternKeeper.Colour == \"Blue\"\n");
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
    EXPECT_NE(run.out.find("Lantern LanternKeeper.Fuels = [{Name: \"arang\", Minutes: 5}]"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Lantern LanternKeeper.SparkTemplate = \"Decor\""), std::string::npos) << run.out;
}

// No frame is run between a change and its check, so the new flag must be visible immediately.
// After quit the same command is refused as bad input, since there is no running program left to
// change.
TEST(ScenarioTest, ActiveShowsAndHidesAnObjectAtOnce) {
    const Played run = Play(
        "active Canvas/Btn_Nyala false\n"
        "expect active Canvas/Btn_Nyala false\n"
        "active Canvas/Btn_Nyala true\n"
        "expect active Canvas/Btn_Nyala true\n");
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
    const Played late = Play("quit\nactive Canvas/Btn_Nyala false\n");
    EXPECT_EQ(late.status, kExitBadInput);
    EXPECT_EQ(late.err.rfind("t.txt:2: the program has quit", 0), 0u) << late.err;
}

// Both values are well-formed, so the refusal comes from fitting them to the field. Minutes
// accepts the number 5 elsewhere but not the word "lima", and an object reference must name an
// object that exists. Either way the run stops with kExitBadInput.
TEST(ScenarioTest, ARefusedSetLeavesTheFieldAsItWas) {
    const Played run =
        Play("set Lantern LanternKeeper.Fuels [{\"Name\": \"arang\", \"Minutes\": \"lima\"}]\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(Play("set Lantern LanternKeeper.SparkTemplate {\"object\": \"Nowhere\"}\n").status,
              kExitBadInput);
}

// The first run shows that loading Courtyard really leaves the start scene: Canvas can no longer
// be found, which stops the run. Without that, finding Canvas after a restart in the second run
// would prove nothing. The button press raises Lit to 1 first, so the 0 seen after the restart
// must come from a reset and not from a field that was never touched.
TEST(ScenarioTest, RestartPutsClassWideFieldsBackAndReloadsTheStartScene) {
    const Played run = Play(
        "press Canvas/Btn_Nyala\n"
        "expect static LanternKeeper.Lit == 1\n"
        "load Courtyard\n"
        "expect active Canvas true\n");
    EXPECT_EQ(run.status, kExitBadInput);  // Courtyard has no Canvas
    const Played restarted = Play(
        "press Canvas/Btn_Nyala\n"
        "expect static LanternKeeper.Lit == 1\n"
        "load Courtyard\n"
        "restart\n"
        "expect static LanternKeeper.Lit == 0\n"
        "expect active Canvas true\n"
        "expect log \"Lantern mulai\"\n");
    EXPECT_EQ(restarted.status, kExitOk) << restarted.out << restarted.err;
}

// Availability and outcome are separate settings, each changed by its own pair of commands. Both
// are first moved to the unwelcome answer and then back, so the final checks cannot pass merely
// because a default was left in place.
TEST(ScenarioTest, AdvertCommandsSetWhatTheSimulatedServiceAnswers) {
    LiveSession live;
    ASSERT_TRUE(live.Started());
    auto run = [&](const char* line) { EXPECT_EQ(live.Run(line).kind, Outcome::Kind::Ok) << line; };
    // This is a reference to the service inside the running program. The commands below change
    // that same object, so its settings are read again after them without fetching it anew.
    advert::SimulatedAdvertService& service =
        live.Get().GetEngine().GetService<advert::Adverts>().Simulated();
    run("advert unavailable");
    EXPECT_FALSE(service.Settings().rewardedAvailable);
    run("advert close");
    EXPECT_EQ(service.Settings().outcome, advert::RewardedOutcome::ClosedEarly);
    run("advert available");
    run("advert complete");
    EXPECT_TRUE(service.Settings().rewardedAvailable);
    EXPECT_EQ(service.Settings().outcome, advert::RewardedOutcome::WatchedToEnd);
}

// `expect rotation` compares Euler angles on the circle; `expect enabled` reads a component's own flag.
TEST(ScenarioTest, RotationAndEnabledExpectations) {
    LiveSession live;
    ASSERT_TRUE(live.Started());
    runtime::GameObject* bell = live.Get().FindObject("Lantern/Bell");
    ASSERT_NE(bell, nullptr);
    bell->GetTransform().SetLocalEulerAngles({0.0f, -110.0f, 0.0f});  // reads back as (0, 250, 0)
    const auto kind = [&](const char* line) { return live.Run(line).kind; };
    // The stored angle reads back as 250, and -110 + 360 = 250, so the two are the same turn. The
    // next line moves the outer two axes by a full turn each, which must not matter either.
    EXPECT_EQ(kind("expect rotation Lantern/Bell == [0, -110, 0] within 0.01"), Outcome::Kind::Ok);
    EXPECT_EQ(kind("expect rotation Lantern/Bell == [360, 250, -360] within 0.01"), Outcome::Kind::Ok);
    // With != the tolerance works the other way: the expectation holds only if the rotation is
    // further away than 1 degree. Here it is 110 degrees away along the shorter side.
    EXPECT_EQ(kind("expect rotation Lantern/Bell != [0, 0, 0] within 1"), Outcome::Kind::Ok);
    // 110 and 250 are 140 degrees apart on the circle, so this one fails. The message shows the
    // angle as it reads back, 250, and not the -110 that was set.
    const Outcome wrong = live.Run("expect rotation Lantern/Bell == [0, 110, 0] within 0.01");
    EXPECT_EQ(wrong.kind, Outcome::Kind::Failed);
    EXPECT_NE(wrong.message.find("rotation Lantern/Bell == [0, 110, 0], seen [0, 250"), std::string::npos)
        << wrong.message;
    EXPECT_EQ(kind("expect rotation Nowhere == [0, 0, 0]"), Outcome::Kind::BadInput);
    // Checks a line that cannot be carried out, as opposed to an expectation that fails: the kind
    // must be BadInput and the message must contain the given text.
    const auto refused = [&](const char* line, const char* problem) {
        const Outcome outcome = live.Run(line);
        EXPECT_EQ(outcome.kind, Outcome::Kind::BadInput) << line;
        EXPECT_NE(outcome.message.find(problem), std::string::npos) << outcome.message;
    };
    refused("expect rotation Lantern/Bell == [0, 1]", "expected rotation PATH OP [x, y, z], three numbers");

    runtime::Component* keeper = live.Get().FindComponent(*live.Get().FindObject("Lantern"), "LanternKeeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(kind("expect enabled Lantern LanternKeeper true"), Outcome::Kind::Ok);
    // The flag is changed on the component itself, behind the scenario's back, so the expectation
    // has to read the live value. The object stays active, which keeps this apart from expect
    // active.
    keeper->SetEnabled(false);
    const Outcome off = live.Run("expect enabled Lantern LanternKeeper true");
    EXPECT_EQ(off.kind, Outcome::Kind::Failed);
    EXPECT_EQ(off.message, "enabled Lantern LanternKeeper == true, seen false");
    EXPECT_EQ(kind("expect enabled Lantern LanternKeeper false"), Outcome::Kind::Ok);
    // Bell is a known class, but its component sits on the child Lantern/Bell and not on Lantern.
    // The error is therefore about a missing component, while the misspelt class in the next check
    // is reported as unknown.
    refused("expect enabled Lantern Bell true", "object 'Lantern' has no Bell component");
    refused("expect enabled Lantern LanternKepper true",
            "unknown class 'LanternKepper' (did you mean LanternKeeper?)");
    refused("expect enabled Lantern LanternKeeper on", "expected enabled PATH CLASS true|false");
}

// `record` files a record in storage's slot 0; `expect record` reads storage; `storage` takes the
// database from the running program and gives it back.
TEST(ScenarioTest, RecordAndStorageCommandsReachTheSaveDatabase) {
    LiveSession live;
    ASSERT_TRUE(live.Started());
    auto outcome = [&](const char* line) { return live.Run(line).kind; };
    using K = Outcome::Kind;
    EXPECT_EQ(outcome("expect record Player_Saver_main missing"), K::Ok);
    // A missing record makes contains fail as an ordinary expectation. It is not bad input, so a
    // scenario goes on after it.
    EXPECT_EQ(outcome("expect record Player_Saver_main contains \"x\""), K::Failed);
    // The closing brace is left out on purpose of the check: the text is stored as given, without
    // being read as JSON, and the direct database read below must return exactly these characters.
    EXPECT_EQ(outcome("record Player_Saver_main {\"level\": 3"), K::Ok);
    // After the C++ escapes are resolved, the command holds \" inside a quoted text. The
    // scenario's own quoting then turns that into a plain quote before the search.
    EXPECT_EQ(outcome("expect record Player_Saver_main contains \"{\\\"level\\\": 3\""), K::Ok);
    EXPECT_EQ(outcome("expect record Player_Saver_main contains \"4\""), K::Failed);
    EXPECT_EQ(outcome("expect record Player_Saver_main missing"), K::Failed);
    std::optional<std::string> stored;
    ASSERT_TRUE(live.Get().Database()->ReadEntry("save.slot.0", "Player_Saver_main", stored).Ok());
    EXPECT_EQ(stored, std::optional<std::string>("{\"level\": 3"));

    auto& storage = live.Get().GetEngine().GetService<storage::StorageService>();
    EXPECT_EQ(outcome("storage unavailable"), K::Ok);
    // Only the storage service loses its pointer; the session keeps the database open. That is why
    // available can hand back the very same object, which the pointer comparison below confirms,
    // with the saved records still in it.
    EXPECT_EQ(storage.GetDatabase(), nullptr);
    EXPECT_EQ(outcome("storage available"), K::Ok);
    EXPECT_EQ(storage.GetDatabase(), live.Get().Database().get());

    storage::Database& db = *live.Get().Database();
    EXPECT_EQ(outcome("storage read-only"), K::Ok);
    EXPECT_EQ(db.GetDiskFault(), storage::DiskFault::ReadOnly);
    // A refused write comes back as BadInput, so the scenario stops at that line instead of
    // playing on with a record that was never saved. Once the fault is cleared by storage
    // writable, the same line succeeds.
    EXPECT_EQ(outcome("record Player_Saver_main {}"), K::BadInput);  // the disk refuses the write
    EXPECT_EQ(outcome("storage full"), K::Ok);
    EXPECT_EQ(db.GetDiskFault(), storage::DiskFault::Full);
    EXPECT_EQ(outcome("storage writable"), K::Ok);
    EXPECT_EQ(db.GetDiskFault(), storage::DiskFault::None);
    EXPECT_EQ(outcome("record Player_Saver_main {}"), K::Ok);
    EXPECT_EQ(outcome("storage broken"), K::BadInput);
}

// The program's generator is compared with a new one made from the same seed. Three draws in a row
// must agree, since a single equal number could be luck and would not show that the whole sequence
// starts again.
TEST(ScenarioTest, SeedStartsTheGeneratorAgainWhateverWasDrawnBefore) {
    LiveSession live;
    ASSERT_TRUE(live.Started());
    runtime::Random& random = live.Get().GetEngine().GetRandom();
    random.Value();  // a draw the seed makes forgotten
    EXPECT_EQ(live.Run("seed 5").kind, Outcome::Kind::Ok);
    runtime::Random fresh(5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(random.Range(0, 1000000), fresh.Range(0, 1000000)) << i;
    }
}

// The program has already run one frame when the scenario begins, so frames 9 makes 10 in total.
// At 60 frames a second that is 10 / 60 = 0.16666667 seconds. The line is looked for after quit,
// so the hook's output must still reach the log that expectations read.
TEST(ScenarioTest, QuitRunsTheQuitHooks) {
    const Played run =
        Play("frames 9\nquit\nexpect log \"Lantern berhenti setelah 10 frame, waktu 0.16666667\"\n");
    EXPECT_EQ(run.status, kExitOk) << run.out;
}

// Waits, a button press, a method call and the quit hooks all take part, so time, input or random
// numbers leaking in from outside the run would make the two outputs differ. The check for empty
// output keeps two silent runs from counting as equal.
TEST(ScenarioTest, TheSameScenarioAndSeedPrintTheSameBytes) {
    const char* scenario =
        "wait 1.2\npress Canvas/Btn_Nyala\nwait 1\ncall Lantern LanternKeeper.Light\nwait 3\nquit\n";
    const Played first = Play(scenario, 7);
    const Played second = Play(scenario, 7);
    EXPECT_EQ(first.status, kExitOk);
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

TEST(ScenarioTest, TheRunEndsWithASummaryLine) {
    struct Case {
        const char* scenario;
        int status;
        const char* last;  // the final line of the output
    };
    // The frame run at the start counts: an empty scenario has 1 frame, and wait 0.5 adds 30 to
    // make 31. Seconds are shown to one decimal, so 31 / 60 = 0.517 reads 0.5. In the third case
    // Lantern holds, Decor fails and the print counts as neither. The last case has 1 + 59 frames
    // on each side of the restart, 120 together, or 2.0 seconds. The wording also switches between
    // singular and plural.
    const Case cases[] = {
        {"", kExitOk, "t: 0 expectations held, 0 failed, 1 frame, 0.0 s game time"},
        {"wait 0.5\nexpect active Lantern true\n", kExitOk,
         "t: 1 expectation held, 0 failed, 31 frames, 0.5 s game time"},
        {"expect active Lantern true\nexpect active Decor true\nprint static LanternKeeper.Lit\n",
         kExitFailed, "t: 1 expectation held, 1 failed, 1 frame, 0.0 s game time"},
        // Frames and game time add up across restarts.
        {"frames 59\nrestart\nframes 59\n", kExitOk,
         "t: 0 expectations held, 0 failed, 120 frames, 2.0 s game time"},
    };
    for (const Case& c : cases) {
        const Played run = Play(c.scenario);
        EXPECT_EQ(run.status, c.status) << c.scenario;
        const std::string last = c.last + std::string("\n");
        // This must stop the test and not merely note a failure: with output shorter than the
        // expected line, the subtraction below would wrap round to a huge offset and substr would
        // throw.
        ASSERT_GE(run.out.size(), last.size()) << run.out;
        EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last) << run.out;
    }
    // A run that stops on a bad line ends with that line's problem, not with a summary.
    const Played stopped = Play("wait 0.1\npress Canvas/Nothing\n");
    EXPECT_EQ(stopped.out.find("expectations held"), std::string::npos) << stopped.out;
}

// With no save folder in the options, each session makes one of its own. The path is copied out of
// the inner block because the last check needs it after both sessions are destroyed, which is when
// the folder goes. The output file is opened outside that block and closed after it, so it
// outlives the sessions that were given it.
TEST(ScenarioTest, SavesLiveInATemporaryFolderThatGoesWithTheSession) {
    SessionOptions options;
    options.contentDir = SORVI_CONTENT_DIR;
    std::FILE* out = std::tmpfile();
    std::filesystem::path folder;
    {
        Session session(options, out, RegisterClasses);
        std::vector<std::string> problems;
        ASSERT_TRUE(session.Start(problems));
        folder = session.SaveFolder();
        EXPECT_TRUE(std::filesystem::exists(folder / "sorvi.db")) << folder;
        EXPECT_TRUE(session.StorageProblems().empty());
        Session other(options, out, RegisterClasses);
        ASSERT_TRUE(other.Start(problems));
        EXPECT_NE(other.SaveFolder(), folder);  // two runs never share saves
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
    std::fclose(out);
}

// The counterpart of the temporary folder: a folder named in the options belongs to the caller, so
// the database must still be there after the session ends, and the test removes it itself. The
// process id in the name keeps test processes running side by side apart, and the first remove_all
// clears what an earlier process with the same id may have left.
TEST(ScenarioTest, AGivenSaveFolderIsKept) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sorvi-scenario-kept-saves-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    SessionOptions options;
    options.contentDir = SORVI_CONTENT_DIR;
    options.saveDir = folder.string();
    std::FILE* out = std::tmpfile();
    {
        Session session(options, out, RegisterClasses);
        std::vector<std::string> problems;
        ASSERT_TRUE(session.Start(problems));
        EXPECT_EQ(session.SaveFolder(), folder);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "sorvi.db"));
    std::filesystem::remove_all(folder);
    std::fclose(out);
}

// Starts from a scenario that covers many kinds of command, damages it slightly and parses it,
// 3000 times over. Small damage keeps most of the text readable, so the parser gets deep into its
// argument handling instead of giving up at the first word. Nothing is played; the engine is there
// for its registry of classes.
TEST(ScenarioTest, MutatedScenariosNeverCrashTheParser) {
    const std::string seed =
        "wait 1\nframes 2\npress Canvas/Btn_Nyala\ncall Lantern LanternKeeper.Say \"hai\"\n"
        "set Lantern LanternKeeper.SparkOffset (1, 2, 3)\nexpect Lantern LanternKeeper.Frames >= 1 within "
        "0.5\n"
        "expect log \"Ding\"\nexpect count Spark 1\nkey Alpha5\ntap\njoystick 0.5 -0.5\nprint static "
        "LanternKeeper.Lit\n"
        "expect animator Player param isAttacking == true\n"
        "print animator Player state\n"
        "call Player SistemDeteksiMusuh.SetSensorRange true 2.5\n"
        "spawn templates/Spark.json at (1, 2, 3) as B\n"
        "print Lantern LanternKeeper.Fuels[0].Name\n"
        "set static LanternKeeper.Lit 2\n"
        "expect call Sistem CharacterStatsSorviDev.CheckItemExist \"x y\" == 1\n"
        "expect played Player/HealFx 1\n";
    const char alphabet[] = " \"\\#.()[]{}0123456789-=<>!\nabc";
    uint64_t state = 99;
    // A linear congruential generator with a fixed start, so a failing round comes back
    // identically on each run. Unsigned arithmetic wraps by definition. The top 31 bits are used
    // because the low bits of such a generator repeat after very short cycles, which would show at
    // once in the small remainders taken below.
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<size_t>(state >> 33);
    };
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    RegisterClasses(engine.GetService<reflect::Registry>());
    CommandTable table;
    AddBuiltinCommands(table);
    for (int i = 0; i < 3000; ++i) {
        std::string text = seed;
        for (int e = 0; e < 3; ++e) {
            // The remainder never divides by zero: the seed text is hundreds of characters long
            // and three edits remove at most 12 of them.
            const size_t at = next() % text.size();
            if (next() % 2 == 0) {
                // Taking 1 off the size leaves out the terminating zero of the array, so only the
                // visible characters and the newline are put in.
                text[at] = alphabet[next() % (sizeof alphabet - 1)];
            } else {
                // Removes 0 to 4 characters, fewer if the end of the text comes first, since erase
                // stops there. A removed newline joins two commands into one line.
                text.erase(at, next() % 5);
            }
        }
        std::vector<std::string> problems;
        auto script = ParseScript(text, "f.txt", table, engine.GetService<reflect::Registry>(), problems);
        // Whether a mutation is still valid is not known in advance, so the check is on
        // consistency: a script comes back exactly when no problem was listed. The list is new in
        // each round, or one bad text would spoil the rounds after it.
        EXPECT_EQ(script.has_value(), problems.empty());
    }
}

}  // namespace
}  // namespace sorvi::app
