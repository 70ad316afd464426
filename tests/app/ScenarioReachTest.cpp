// The commands that observe and drive what the game plays: animators, effects and sounds, class-wide
// writes, method calls with results, parts of fields, spawned templates, the frame rate.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioPlay.h"
#include "platform/render/AssetStore.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::app {
namespace {

// Feeds scenario lines to the parser and runner and compares exit status, output and error text
// with exact strings. Whole scenarios go through Play, which starts a run of its own and captures
// both streams; tests that need objects built in C++ use LiveSession and read each line's Outcome
// instead. An expectation that does not hold is reported on the output stream with its line number
// and ends in kExitFailed, while a line that cannot be run is reported on the error stream and
// ends in kExitBadInput. The table holds lines of the second kind: those under its inner comment
// parse and are refused only when their turn comes, so some need an earlier line such as "load
// Map1", and the report then names t.txt:2.
const BadLine kBadLines[] = {
    {"AnimatorWithoutForm", "expect animator Player mood Idle\n",
     "t.txt:1: expected animator PATH state NAME or animator PATH param NAME OP VALUE"},
    {"AnimatorParamWithoutValue", "expect animator Player param isAttacking ==\n",
     "t.txt:1: expected animator PATH state NAME or animator PATH param NAME OP VALUE"},
    {"AnimatorPrintOfAValue", "print animator Player param isAttacking true\n",
     "t.txt:1: expected animator PATH state, animator PATH params or animator PATH param NAME"},
    {"PlayedNotACount", "expect played Player/HealFx some\n",
     "t.txt:1: expected a play count of 0 or more, found 'some'"},
    {"PlayedNegative", "expect played Player/HealFx -1\n", "t.txt:1: expected a play count of 0 or more"},
    {"SoundsWithAWord", "print sounds all\n", "t.txt:1: expected 1 argument, found 2"},
    {"SceneWithoutAName", "expect scene\n", "t.txt:1: expected scene NAME"},
    {"LightingOfNoPart", "expect lighting sun == [1, 1, 1, 1]\n",
     "t.txt:1: expected lighting ambient|fog|sky OP VALUE"},
    {"MaterialWithoutValue", "expect material Rumput _Positions ==\n",
     "t.txt:1: expected material PATH PROPERTY OP VALUE"},
    {"MaterialIndexNotANumber", "print material Rumput _Positions[x]\n",
     "t.txt:1: expected a material property NAME or NAME[INDEX] with an index of 0 or more, found "
     "'_Positions[x]'"},
    {"MaterialNegativeIndex", "expect material Rumput _Positions[-1] == null\n",
     "t.txt:1: expected a material property NAME or NAME[INDEX] with an index of 0 or more"},
    {"RotationWithoutValue", "expect rotation Player ==\n", "t.txt:1: expected rotation PATH OP VALUE"},
    {"FrameRateNotANumber", "expect frame-rate fast\n",
     "t.txt:1: expected a frame rate (an integer, -1 for none), found 'fast'"},
    {"CallWithTooFewArguments", "call Player SistemDeteksiMusuh.SetSensorRange true\n",
     "t.txt:1: method SistemDeteksiMusuh.SetSensorRange takes 2 arguments (bool, float), found 1"},
    {"CallWithTooManyArguments", "call Player SistemDeteksiMusuh.SetSensorRange true 2 3\n",
     "t.txt:1: method SistemDeteksiMusuh.SetSensorRange takes 2 arguments (bool, float), found 3"},
    {"CallArgumentOfWrongType", "call Player SistemDeteksiMusuh.SetSensorRange maybe 2\n",
     "t.txt:1: argument 1: the method takes a bool, found 'maybe'"},
    {"ExpectCallOfAMethodWithoutResult", "expect call Lantern LanternKeeper.Light == 1\n",
     "t.txt:1: method LanternKeeper.Light gives nothing back; use call"},
    {"ExpectCallWithoutComparison", "expect call Sistem CharacterStatsSorviDev.CheckItemExist Koin 3\n",
     "t.txt:1: expected OP VALUE"},
    {"MemberOfAList", "print Lantern LanternKeeper.Fuels.Name\n",
     "t.txt:1: LanternKeeper.Fuels: a list of Fuel has no members"},
    {"UnknownMember", "expect Lantern LanternKeeper.Fuels[0].Colour == 1\n",
     "t.txt:1: LanternKeeper.Fuels: Fuel has no member 'Colour'; it has: Name, Minutes"},
    {"IndexNotANumber", "set Lantern LanternKeeper.Fuels[x] {}\n",
     "t.txt:1: expected an index of 0 or more in [...], found '[x]'"},
    {"IndexIntoANumber", "print Lantern LanternKeeper.Frames[0]\n",
     "t.txt:1: LanternKeeper.Frames: a int32 has no elements to index"},
    {"UnknownStaticToSet", "set static LanternKeeper.Nope 1\n",
     "t.txt:1: class LanternKeeper has no class-wide field 'Nope'"},
    {"StaticReference", "set static SistemWeapon.instance null\n",
     "t.txt:1: class-wide field SistemWeapon.instance holds references; a scenario cannot set it"},
    {"SpawnWithoutTemplate", "spawn\n", "t.txt:1: expected the template's file"},
    {"SpawnAtNothing", "spawn templates/Spark.json at\n", "t.txt:1: expected a path or (x, y, z) after 'at'"},
    {"SpawnAtTwoNumbers", "spawn templates/Spark.json at (1, 2)\n",
     "t.txt:1: expected a point (x, y, z), found '(1, 2)'"},
    {"SpawnAsAPath", "spawn templates/Spark.json as A/B\n",
     "t.txt:1: expected a name without '/' after 'as'"},
    {"SpawnNear", "spawn templates/Spark.json near Lantern\n", "t.txt:1: unexpected 'near'"},
    {"EnumNumberTooLarge", "set Lantern LanternKeeper.Colour 99999999999\n",
     "t.txt:1: value: (root): the number does not fit a FlameColour"},
    // Found only while playing: the line is still named.
    {"AnimatorMissing", "expect animator Lantern state Idle\n",
     "t.txt:1: object 'Lantern' has no Animator component"},
    {"UnknownParameter", "load Map1\nexpect animator Player param speed == 1\n",
     "t.txt:2: the animator at 'Player' has no parameter 'speed'; it has: isAttacking, skillTime, combo, "
     "roll"},
    {"NothingThatPlays", "expect played Lantern 1\n",
     "t.txt:1: object 'Lantern' has no ParticleSystem or AudioSource component"},
    {"IndexPastTheEnd", "set Lantern LanternKeeper.Fuels[2].Minutes 3\n",
     "t.txt:1: LanternKeeper.Fuels[2].Minutes: index 2 is past the end (1 element)"},
    {"SpawnOfAMissingTemplate", "spawn templates/Nope.json\n",
     "t.txt:1: " SORVI_CONTENT_DIR
     "/templates/Nope.json: (root): missing template: file 'templates/Nope.json' "
     "not found"},
    {"SpawnAtAMissingObject", "spawn templates/Spark.json at Nowhere\n",
     "t.txt:1: no object at path 'Nowhere'"},
    {"SpawnAfterQuit", "quit\nspawn templates/Spark.json\n", "t.txt:2: the program has quit"},
};

// Holds no state of its own: a row is a few pointers to string literals, and the run is created
// inside ExpectRefused.
class ReachBadLineTest : public ::testing::TestWithParam<BadLine> {};

// A row's message is matched as a prefix of the error text, so it may stop early. PlayedNegative,
// for instance, leaves out the "found ..." ending that PlayedNotACount spells out. The match
// starts at position 0, so output before the report on the error stream would fail the row too.
TEST_P(ReachBadLineTest, ExitsTwoNamingTheLine) {
    ExpectRefused(GetParam());
}

// The row's name becomes the last part of the test name, as in
// Cases/ReachBadLineTest.ExitsTwoNamingTheLine/AnimatorMissing. GoogleTest needs these to be
// unique within the suite and free of spaces and punctuation, so a new row needs a new plain name.
INSTANTIATE_TEST_SUITE_P(Cases, ReachBadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioReachTest, AnimatorStatesAndParametersFollowTheBehaviours) {
    const Played run = Play(
        "load Map1\n"
        "expect animator Player state Idle\n"
        "expect animator Player param isAttacking == false\n"
        "press Canvas/Btn_Serang\n"  // Attack's BoolOperator1 sets isAttacking on entering
        "expect animator Player state Attack\n"
        "expect animator Player param isAttacking == true\n"
        "print animator Player state\n"
        "print animator Player param isAttacking\n"
        "print animator Player params\n"
        "expect animator Player state Idle\n"             // fails: line 10
        "expect animator Player param skillTime > 0\n");  // fails: line 11
    EXPECT_EQ(run.status, kExitFailed) << run.err;
    EXPECT_NE(run.out.find("animator Player state = \"Attack\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("animator Player param isAttacking = true\n"), std::string::npos);
    EXPECT_NE(
        run.out.find("animator Player params = {isAttacking: true, skillTime: 0, combo: false, roll: false}"),
        std::string::npos);
    // The scenario writes Idle without quotes, but the report shows both state names quoted, as
    // the print command does.
    EXPECT_NE(
        run.out.find("t.txt:10: expectation failed: animator Player state == \"Idle\", seen \"Attack\""),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("t.txt:11: expectation failed: animator Player param skillTime > 0, seen 0"),
              std::string::npos);
    // An expectation that holds leaves no report, so the absence of its line number is the proof.
    // The colon after the number matters: without it a search for "t.txt:1" would also find
    // "t.txt:10" and "t.txt:11".
    EXPECT_EQ(run.out.find("t.txt:5:"), std::string::npos);
    EXPECT_EQ(run.out.find("t.txt:6:"), std::string::npos);
}

TEST(ScenarioReachTest, PlayedCountsTheEffectsPlaysSinceTheLastCheck) {
    const Played run = Play(
        "load Map1\n"
        "expect played Player/HealFx 0\n"
        "call Sistem SistemHeal.FungsiPartikel 0\n"
        "call Sistem SistemHeal.FungsiPartikel 0\n"
        "expect played Player/HealFx 2\n"
        "expect played Player/HealFx 0\n"  // counted already
        "call Sistem SistemHeal.FungsiPartikel 0\n"
        "expect played Player/HealFx 2\n"  // fails: line 8, and still counts
        "expect played Player/HealFx 0\n"
        "restart\n"
        "load Map1\n"
        "call Sistem SistemHeal.FungsiPartikel 0\n"
        "expect played Player/HealFx 1\n");  // a new program: counted from its start
    // One failing line is enough to make the whole run Failed, even though the lines after it
    // hold.
    EXPECT_EQ(run.status, kExitFailed) << run.err;
    EXPECT_NE(run.out.find("t.txt:8: expectation failed: played Player/HealFx == 2, seen 1"),
              std::string::npos)
        << run.out;
    for (const char* held : {"t.txt:2:", "t.txt:5:", "t.txt:6:", "t.txt:9:", "t.txt:13:"}) {
        EXPECT_EQ(run.out.find(held), std::string::npos) << held << "\n" << run.out;
    }
}

// Plays are made in two ways, by a scenario line and straight from C++, to show that both reach
// the same count and the same list.
TEST(ScenarioReachTest, SoundsArePrintedAndCountedPerSource) {
    LiveSession live;
    ASSERT_TRUE(live.Started());
    // The reference is kept for the whole test, which is fine here because no line restarts the
    // program.
    runtime::Engine& engine = live.Get().GetEngine();
    auto clip = engine.GetService<render::AssetStore>().Add("ding", render::AudioClip{"", 0.2f});
    auto& source = engine.CreateObject("Horn").AddComponent<render::AudioSource>();
    // Having a clip and a volume is not a play, so the first check below still expects 0.
    source.clip = clip;
    source.SetVolume(0.5f);
    EXPECT_EQ(live.Run("expect played Horn 0").kind, Outcome::Kind::Ok);
    EXPECT_EQ(live.Run("call Horn AudioSource.Play").kind, Outcome::Kind::Ok);
    // The second play is a one-shot, so the count of 2 is one Play plus one PlayOneShot. The check
    // after it finds 0, because the first one has used up both.
    source.PlayOneShot(clip);
    EXPECT_EQ(live.Run("expect played Horn 2").kind, Outcome::Kind::Ok);
    EXPECT_EQ(live.Run("expect played Horn 0").kind, Outcome::Kind::Ok);
    // Throws away what was printed so far, so that the next output can be compared as a whole and
    // not just searched.
    live.TakeOutput();
    EXPECT_EQ(live.Run("print sounds").kind, Outcome::Kind::Ok);
    // The list still holds both plays although the checks above have already counted them:
    // checking resets the count for the source, not the record of sounds. The volume is the
    // source's 0.5, and only the PlayOneShot entry carries the one-shot mark.
    EXPECT_EQ(live.TakeOutput(),
              "sounds = 2\n"
              "sound [   0.017] \"ding\" from Horn volume 0.5\n"
              "sound [   0.017] \"ding\" from Horn volume 0.5 one-shot\n");
    // One play since the last check, so the count seen is 1 and not the total of 3. The message
    // has no "t.txt:1:" in front, since it is taken directly from the command's Outcome.
    source.PlayOneShot(clip);
    const Outcome missed = live.Run("expect played Horn 3");
    EXPECT_EQ(missed.kind, Outcome::Kind::Failed);
    EXPECT_EQ(missed.message, "played Horn == 3, seen 1");
}

// A property is looked up through the renderer's materials in order. Both materials have _Shared,
// with 1 in the first and 2 in the second, so reading 1 proves that the first wins; the other
// properties exist only in the second and prove that the search goes on past a material without
// them.
TEST(ScenarioReachTest, MaterialPropertiesAreReadFromTheFirstMaterialThatHasThem) {
    LiveSession live;
    ASSERT_TRUE(live.Started());
    runtime::Engine& engine = live.Get().GetEngine();
    auto ground = std::make_shared<render::Material>();
    auto grass = std::make_shared<render::Material>();
    ground->SetFloat("_Shared", 1.0f);
    grass->SetFloat("_Shared", 2.0f);
    grass->SetVector("_WindFrequency", {0.05f, 0, 0, 0});
    grass->SetColor("_Tint", {1, 0.5f, 0, 1});
    grass->SetVectorArray("_Positions", {{1, 2, 3, 0}, {4, 5, 6, 0}});
    // The order of this list decides the result: with grass first, _Shared would read 2.
    engine.CreateObject("Rumput").AddComponent<render::Renderer>().sharedMaterials = {ground, grass};
    // An object without a renderer, for the refusal at the end.
    engine.CreateObject("Batu");
    // Covers a float, a vector, a colour and an array, and the cases that read as null instead of
    // being refused: index 2 of an array of two, an index on a property that is not an array, and
    // a name no material has. A value written in round brackets compares equal to the list form.
    for (const char* held :
         {"expect material Rumput _Shared == 1", "expect material Rumput _WindFrequency == [0.05, 0, 0, 0]",
          "expect material Rumput _Tint == [1, 0.5, 0, 1]",
          "expect material Rumput _Positions == [[1, 2, 3, 0], [4, 5, 6, 0]]",
          "expect material Rumput _Positions[1] == (4, 5, 6, 0)",
          "expect material Rumput _Positions[2] == null", "expect material Rumput _Shared[0] == null",
          "expect material Rumput _Nope == null"}) {
        // GoogleTest evaluates the streamed part only when the check fails, so the second run of
        // the line, made to get its message, does not happen on success.
        EXPECT_EQ(live.Run(held).kind, Outcome::Kind::Ok) << held << ": " << live.Run(held).message;
    }
    // Differs only in the third number, 4 against 3. The message shows the one indexed element,
    // not the whole array.
    const Outcome missed = live.Run("expect material Rumput _Positions[0] == [1, 2, 4, 0]");
    EXPECT_EQ(missed.kind, Outcome::Kind::Failed);
    EXPECT_EQ(missed.message, "material Rumput _Positions[0] == [1, 2, 4, 0], seen [1, 2, 3, 0]");
    live.TakeOutput();
    EXPECT_EQ(live.Run("print material Rumput _Positions").kind, Outcome::Kind::Ok);
    EXPECT_EQ(live.TakeOutput(), "material Rumput _Positions = [[1, 2, 3, 0], [4, 5, 6, 0]]\n");
    // A missing property is null, but a missing renderer is bad input: there is nothing to read a
    // property from.
    const Outcome noRenderer = live.Run("print material Batu _Positions");
    EXPECT_EQ(noRenderer.kind, Outcome::Kind::BadInput);
    EXPECT_EQ(noRenderer.message, "object 'Batu' has no Renderer component");
}

// Parent and child both have a turn and a scale, so that world and local values differ and the
// test can tell which one a command reads.
TEST(ScenarioReachTest, RotationAndScaleAreTheWorldAnglesAndTheLocalScale) {
    LiveSession live;
    ASSERT_TRUE(live.Started());
    runtime::GameObject& parent = live.Get().GetEngine().CreateObject("Tiang");
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // Passing the parent's transform places the child below it, which is what makes the path
    // Tiang/Bendera valid.
    runtime::GameObject& child = live.Get().GetEngine().CreateObject("Bendera", &parent.GetTransform());
    child.GetTransform().SetLocalEulerAngles({0, 0, -30});
    child.GetTransform().SetLocalScale({1, 0.5f, 1});
    // The world angles combine the parent's 90 about y with the child's -30 about z, and -30 is
    // reported as 330. The tolerance absorbs the rounding of the rotation maths.
    EXPECT_EQ(live.Run("expect rotation Tiang/Bendera == (0, 90, 330) within 0.001").kind, Outcome::Kind::Ok);
    // The child's own scale, not multiplied by its parent's; a world scale would be (2, 1, 2).
    EXPECT_EQ(live.Run("expect scale Tiang/Bendera == (1, 0.5, 1)").kind, Outcome::Kind::Ok);
    // The line is written with round brackets, yet the message shows both sides as lists in square
    // brackets. Printing, further down, uses round brackets and one decimal instead.
    const Outcome missed = live.Run("expect scale Tiang == (1, 1, 1)");
    EXPECT_EQ(missed.kind, Outcome::Kind::Failed);
    EXPECT_EQ(missed.message, "scale Tiang == [1, 1, 1], seen [2, 2, 2]");
    live.TakeOutput();
    EXPECT_EQ(live.Run("print rotation Tiang/Bendera").kind, Outcome::Kind::Ok);
    EXPECT_EQ(live.Run("print scale Tiang").kind, Outcome::Kind::Ok);
    EXPECT_EQ(live.TakeOutput(),
              "rotation Tiang/Bendera = (0.0, 90.0, 330.0)\nscale Tiang = (2.0, 2.0, 2.0)\n");
    // A path that leads nowhere is bad input and not a failed comparison.
    EXPECT_EQ(live.Run("expect rotation Nowhere == (0, 0, 0)").kind, Outcome::Kind::BadInput);
}

// CheckItemExist returns how many of the item are held, so giving 2 makes the result 2. The method
// takes a single text, which is why the name with a space works with or without quotes, also when
// an operator and a value follow it. SetSensorRange takes two arguments, and its effect is checked
// through the sensor's range.
TEST(ScenarioReachTest, CallsTakeEveryArgumentAndPrintTheirResult) {
    const Played run = Play(
        "load Map1\n"
        "give Player \"Ramuan Merah\" 2\n"
        "call Sistem CharacterStatsSorviDev.CheckItemExist \"Ramuan Merah\"\n"
        "call Sistem CharacterStatsSorviDev.CheckItemExist Ramuan Merah\n"  // one text: the rest of the line
        "expect call Sistem CharacterStatsSorviDev.CheckItemExist \"Ramuan Merah\" == 2\n"
        "expect call Sistem CharacterStatsSorviDev.CheckItemExist Ramuan Merah >= 2\n"
        "call Player SistemDeteksiMusuh.SetSensorRange false 7.5\n"
        "expect Player RangeSensor.range == 7.5\n"
        "expect call Sistem CharacterStatsSorviDev.CheckItemExist \"Ramuan Merah\" == 3\n");  // fails: line 9
    EXPECT_EQ(run.status, kExitFailed) << run.err;
    // Only a plain call prints its result in this form.
    EXPECT_NE(run.out.find("call Sistem CharacterStatsSorviDev.CheckItemExist \"Ramuan Merah\" = 2\n"),
              std::string::npos)
        << run.out;
    // The failing line repeats the call with its argument, then the expected 3 and the 2 that came
    // back.
    EXPECT_NE(run.out.find("t.txt:9: expectation failed: call Sistem CharacterStatsSorviDev.CheckItemExist "
                           "\"Ramuan Merah\" == 3, seen 2"),
              std::string::npos)
        << run.out;
    for (const char* held : {"t.txt:5:", "t.txt:6:", "t.txt:8:"}) {
        EXPECT_EQ(run.out.find(held), std::string::npos) << held << "\n" << run.out;
    }
    // A method without a result prints nothing.
    EXPECT_EQ(run.out.find("SetSensorRange"), std::string::npos);
}

// Paths may go on from a field into an element and then into its member. Writing Minutes of
// element 1 leaves its Name as it was, while writing an object to element 0 replaces the record,
// so the Name it leaves out does not stay "arang". Records are written by member name but compared
// as lists in member order: element 1 is ["minyak", 9].
TEST(ScenarioReachTest, PartsOfFieldsAreReadAndWritten) {
    const Played run = Play(
        "set Lantern LanternKeeper.Fuels [{\"Name\": \"arang\", \"Minutes\": 5}, {\"Name\": \"minyak\"}]\n"
        "set Lantern LanternKeeper.Fuels[1].Minutes 9\n"
        "expect Lantern LanternKeeper.Fuels[1].Minutes == 9\n"
        "expect Lantern LanternKeeper.Fuels[1] == [\"minyak\", 9]\n"  // expectations keep the list form
        "expect Lantern LanternKeeper.Fuels[0].Name == arang\n"
        "print Lantern LanternKeeper.Fuels[1]\n"
        "set Lantern LanternKeeper.Fuels[0] {\"Minutes\": 2}\n"  // a whole record: Name takes its default
        "expect Lantern LanternKeeper.Fuels[0] == [\"\", 2]\n"
        "set Lantern LanternKeeper.Wishes [{\"value\": \"terang\", \"weight\": 3}]\n"
        "expect Lantern LanternKeeper.Wishes[0] == [\"terang\", 3]\n");
    // The exit status covers every expectation in the scenario, since one failure would change it.
    // Both streams are shown on a mismatch because failures and refusals go to different ones.
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
    // Printing keeps the member names, unlike the list form used in comparisons.
    EXPECT_NE(run.out.find("Lantern LanternKeeper.Fuels[1] = {Name: \"minyak\", Minutes: 9}\n"),
              std::string::npos)
        << run.out;
}

// The member write comes first and sets damageValueMax to 40, so the later whole write has
// something visible to reset. RandomDamage is true before it and false after, because the object
// given names only damageValue.
TEST(ScenarioReachTest, ARecordIsWrittenWholeAndAMemberAlone) {
    // The scene gives the sword RandomDamage true and damageValue 15; a new MeleeWeapon has neither set.
    const Played run = Play(
        "load Map1\n"
        "expect Player/Tangan/Pedang MeleeWeapon.damage.RandomDamage == true\n"
        "set Player/Tangan/Pedang MeleeWeapon.damage.damageValueMax 40\n"
        "expect Player/Tangan/Pedang MeleeWeapon.damage.RandomDamage == true\n"
        "expect Player/Tangan/Pedang MeleeWeapon.damage.damageValueMax == 40\n"
        "set Player/Tangan/Pedang MeleeWeapon.damage {\"damageValue\": 20}\n"
        "expect Player/Tangan/Pedang MeleeWeapon.damage.damageValue == 20\n"
        "expect Player/Tangan/Pedang MeleeWeapon.damage.RandomDamage == false\n"
        "print Player/Tangan/Pedang MeleeWeapon.damage.damageValueMax\n");
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
    // Looks for the absence of 40 and not for a certain default, so the test does not depend on
    // what a new record starts with.
    EXPECT_EQ(run.out.find("damageValueMax = 40"), std::string::npos) << "the whole write reset it\n"
                                                                      << run.out;
}

// The first line must succeed so that element 0 exists; the second then has a good Name but a text
// where Minutes needs a number.
TEST(ScenarioReachTest, ARefusedPartWriteLeavesTheFieldAsItWas) {
    const Played run = Play(
        "set Lantern LanternKeeper.Fuels [{\"Name\": \"arang\", \"Minutes\": 5}]\n"
        "set Lantern LanternKeeper.Fuels[0] {\"Name\": \"kayu\", \"Minutes\": \"lima\"}\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.err.rfind("t.txt:2: value: /Minutes: expected", 0), 0u) << run.err;
}

// The press raises Lit by one, so 5 becomes 6: the game's own code goes on from the value the
// scenario wrote. After the restart it is 0, not 5 or 6, so a scenario has to set it again.
TEST(ScenarioReachTest, ClassWideFieldsAreSetUntilARestart) {
    const Played run = Play(
        "set static LanternKeeper.Lit 5\n"
        "expect static LanternKeeper.Lit == 5\n"
        "press Canvas/Btn_Nyala\n"
        "expect static LanternKeeper.Lit == 6\n"
        "restart\n"
        "expect static LanternKeeper.Lit == 0\n");
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
}

// The number 7 has no name in the enumeration, yet it is kept and printed as a plain number. The
// number 1 does have one, so a value set by number can be expected by its name, Blue.
TEST(ScenarioReachTest, AnEnumerationHoldsAndShowsAnUnnamedNumber) {
    const Played run = Play(
        "set Lantern LanternKeeper.Colour 7\n"
        "expect Lantern LanternKeeper.Colour == 7\n"
        "print Lantern LanternKeeper.Colour\n"
        "set Lantern LanternKeeper.Colour 1\n"
        "expect Lantern LanternKeeper.Colour == Blue\n");
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
    EXPECT_NE(run.out.find("Lantern LanternKeeper.Colour = 7\n"), std::string::npos) << run.out;
}

// The three spawns cover a point with a new name, another object's position, and no place at all.
// The final count is 1 + 3 = 4, so the one renamed to Bunga is still counted as a Spark.
TEST(ScenarioReachTest, TemplatesSpawnWhereAskedUnderTheirNameOrAnother) {
    const Played run = Play(
        "expect count Spark 1\n"
        "spawn templates/Spark.json at (1, 2.5, -3) as Bunga\n"
        "expect position Bunga == (1, 2.5, -3)\n"
        "spawn templates/Spark.json at Lantern/Bell\n"
        "expect distance Spark Lantern/Bell < 0.001\n"
        "spawn templates/Spark.json\n"
        "expect count Spark 4\n");
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
}

TEST(ScenarioReachTest, TheFrameRateIsTheOneTheGameAskedFor) {
    EXPECT_EQ(Play("expect frame-rate -1\n").status, kExitOk);
    const Played map = Play("load Map1\nexpect frame-rate 60\nexpect frame-rate 30\n");
    EXPECT_EQ(map.status, kExitFailed);
    EXPECT_NE(map.out.find("t.txt:3: expectation failed: frame-rate == 30, seen 60"), std::string::npos)
        << map.out;
}

TEST(ScenarioReachTest, TheSceneIsTheLoadedOne) {
    const Played run = Play("expect scene Demo\nload Map1\nexpect scene Map1\nexpect scene Demo\n");
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_NE(run.out.find("t.txt:4: expectation failed: scene == Demo, seen Map1"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("t.txt:1:"), std::string::npos) << run.out;
}

TEST(ScenarioReachTest, TheLightingIsTheRenderSettings) {
    const Played run = Play(
        "expect lighting sky == null\n"
        "expect lighting ambient == [0.212, 0.227, 0.259, 1] within 0.001\n"
        "expect lighting fog == [0.5, 0.5, 0.5, 1]\n"
        "expect lighting fog == [0, 0, 0, 1]\n");
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_NE(
        run.out.find("t.txt:4: expectation failed: lighting fog == [0, 0, 0, 1], seen [0.5, 0.5, 0.5, 1]"),
        std::string::npos)
        << run.out;
    // The final status is Failed in any case, so the lines that should hold are checked through
    // their missing reports.
    EXPECT_EQ(run.out.find("t.txt:1:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("t.txt:2:"), std::string::npos) << run.out;
}

// The limit is tested from both sides: 64 levels are read and then merely fail to compare, while
// 65 are refused before any comparison. The exit status tells the two apart.
TEST(ScenarioReachTest, ValuesNestMostSixtyFourLevelsDeep) {
    // Builds a line whose value is that many opening brackets followed by as many closing ones: 2
    // gives "== [[]]". The casts match the unsigned count that the string constructor takes.
    auto nested = [](int levels) {
        return "expect Lantern LanternKeeper.Frames == " + std::string(static_cast<size_t>(levels), '[') +
               std::string(static_cast<size_t>(levels), ']') + "\n";
    };
    // 64 levels read (a list does not compare with a number: the expectation fails).
    EXPECT_EQ(Play(nested(64)).status, kExitFailed);
    // 65 is the first depth over the limit; 5000 must end in the same short report and not in a
    // crash from deep recursion.
    for (int levels : {65, 5000}) {
        const Played run = Play(nested(levels));
        EXPECT_EQ(run.status, kExitBadInput) << levels;
        EXPECT_EQ(run.err.rfind("t.txt:1: the value: nested more than 64 levels deep", 0), 0u) << run.err;
    }
}

}  // namespace
}  // namespace sorvi::app
