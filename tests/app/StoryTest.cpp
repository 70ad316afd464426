// The story form of a run's output: headings, the player line, and the rules that keep the log readable.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Captured.h"
#include "ScenarioPlay.h"
#include "app/Registration.h"
#include "app/scenario/Runner.h"
#include "app/scenario/Story.h"

namespace sorvi::app {
namespace {

// Checks what a Story writes to its stream, at three levels. Shape is called directly to see how
// one text is reduced to its form; Tell feeds hand-made log lines to a Story on a temporary file
// and compares the whole output; TellScenario plays a short scenario with the story switched on or
// off, and Told picks lines of one kind out of the captured text by column. A Story holds back a
// line that may still repeat, so Flush or Finish has to come before anything else is written to,
// or read from, the same stream.
struct ShapeCase {
    const char* text;
    const char* shape;
};

// A mark swallows the whole number with its sign, fraction and exponent, so "2.5E+3" gives one
// "#", not several. Digits count even when glued to a word, as in "PetiKayu1", but True and False
// count only as whole words: "Falsely" and "isTrue" stay as they are.
TEST(StoryShape, WritesEveryNumberAndFlagAsAMark) {
    const ShapeCase cases[] = {
        {"Current coefficient: 0.05, Current rotation speed: -0.000015377998, rotating?: False",
         "Current coefficient: #, Current rotation speed: #, rotating?: #"},
        {"SavePos : (12.0, 0.0, -10.0)", "SavePos : (#, #, #)"},
        {"PetiKayu1", "PetiKayu#"},
        {"speed 1e-05 and 2.5E+3", "speed # and #"},
        {"-1", "#"},
        {"Map1-rammer", "Map#-rammer"},  // a dash inside a word is no sign
        {"1.", "#."},                    // no fraction without digits after the point
        {"True False Falsely isTrue", "# # Falsely isTrue"},
        {"Ikan Kena", "Ikan Kena"},
        {"", ""},
    };
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(Story::Shape(c.text), c.shape) << c.text;
    }
}

// Log lines fed to a story: text, kind and the frame each is written in.
struct Fed {
    const char* text;
    int64_t frame;
    // Defaults to Info, which the story prints as "log", so a case names a kind only for warnings
    // and errors.
    runtime::LogKind kind = runtime::LogKind::Info;
};

// Returns all that a story writes for these lines. The inner block ends the story's life before
// the stream is read back.
std::string Tell(const std::vector<Fed>& lines) {
    std::FILE* out = std::tmpfile();
    {
        Story story(out);
        for (const Fed& fed : lines) {
            runtime::LogLine line;
            // Frames are taken as sixtieths of a second, so frame 5 is printed as 0.083 and frame
            // 60 as 1.000.
            line.time = static_cast<double>(fed.frame) / 60.0;
            line.kind = fed.kind;
            line.text = fed.text;
            story.Line(line, line.text, fed.frame);
        }
        // Writes what is still held: the last line with its repeat count, and the "left out"
        // totals at the end.
        story.Finish();
    }
    return Slurp(out);
}

struct TellCase {
    const char* name;
    std::vector<Fed> lines;
    const char* told;
};

// In the first case "wind 0.5" is written at frame 1. "wind 0.6" at frame 2 has the same shape in
// the very next frame, so it and all later lines of that shape are dropped, even the one at frame
// 9: three in total. In the last case "a #" is listed before "b #" because "a 2" comes before "b
// 2", although "b 1" was written first.
TEST(StoryLog, LeavesOutPerFrameLinesAndCollapsesRepeats) {
    const TellCase cases[] = {
        {"ShapeInTwoFramesInARowIsLeftOutFromThenOn",
         {{"wind 0.5", 1}, {"wind 0.6", 2}, {"Ikan Kena", 2}, {"wind 0.7", 3}, {"wind 0.8", 9}},
         "     0.017  log      wind 0.5\n"
         "     0.033  log      Ikan Kena\n"
         "left out: 3 lines written frame after frame, of the form \"wind #\"\n"},
        {"OneShapeInFramesApartIsKept",
         {{"Waktu 5.2", 60}, {"Waktu 6.1", 120}},
         "     1.000  log      Waktu 5.2\n"
         "     2.000  log      Waktu 6.1\n"},
        {"OneShapeTwiceInOneFrameIsKept",
         {{"PetiKayu1", 5}, {"PetiKayu2", 5}},
         "     0.083  log      PetiKayu1\n"
         "     0.083  log      PetiKayu2\n"},
        {"WarningsAreNeverLeftOut",
         {{"late 1", 1, runtime::LogKind::Warning},
          {"late 2", 2, runtime::LogKind::Warning},
          {"bad 3", 3, runtime::LogKind::Error},
          {"bad 4", 4, runtime::LogKind::Error}},
         "     0.017  warning  late 1\n"
         "     0.033  warning  late 2\n"
         "     0.050  error    bad 3\n"
         "     0.067  error    bad 4\n"},
        {"RepeatsInARowAreCounted",
         {{"spawn item", 4}, {"spawn item", 4}, {"spawn item", 4}, {"Barrel", 4}, {"spawn item", 4}},
         "     0.067  log      spawn item (3 times)\n"
         "     0.067  log      Barrel\n"
         "     0.067  log      spawn item\n"},
        {"ARepeatOfAnotherKindIsNoRepeat",
         {{"Barrel", 4}, {"Barrel", 4, runtime::LogKind::Warning}},
         "     0.067  log      Barrel\n"
         "     0.067  warning  Barrel\n"},
        {"ShapesLeftOutAreCountedInTheOrderFound",
         {{"b 1", 1}, {"a 1", 1}, {"a 2", 2}, {"b 2", 2}, {"b 3", 3}},
         "     0.017  log      b 1\n"
         "     0.017  log      a 1\n"
         "left out: 1 lines written frame after frame, of the form \"a #\"\n"
         "left out: 2 lines written frame after frame, of the form \"b #\"\n"},
    };
    for (const TellCase& c : cases) {
        EXPECT_EQ(Tell(c.lines), c.told) << c.name;
    }
}

// The story cannot see text put straight into its stream. Without the Flush the pair would still
// be held when "print" is written and would land after it. The flush also ends the count, so the
// third equal line starts afresh, without "(3 times)".
TEST(StoryLog, AHeldRepeatIsWrittenBeforeOtherOutput) {
    std::FILE* out = std::tmpfile();
    Story story(out);
    runtime::LogLine line;
    line.text = "Saved : Map1";
    story.Line(line, line.text, 1);
    story.Line(line, line.text, 1);
    story.Flush();
    std::fputs("print\n", out);  // what the session prints next
    story.Line(line, line.text, 1);
    story.Finish();
    EXPECT_EQ(Slurp(out),
              "     0.000  log      Saved : Map1 (2 times)\n"
              "print\n"
              "     0.000  log      Saved : Map1\n");
}

// A scenario told on the examples' build list (the demonstration scene first, then "Map1").
Played TellScenario(const std::string& scenario, bool story = true) {
    SessionOptions options = ExampleOptions();
    options.story = story;
    return PlayWith(scenario, options);
}

// The texts of the told lines of one kind ("  TIME  KIND     TEXT": the kind at column 12, the text at 21).
std::vector<std::string> Told(const std::string& text, const std::string& kind) {
    std::vector<std::string> out;
    size_t from = 0;
    // A last line without a newline is not looked at, since the loop stops when no further line
    // end is found.
    for (size_t end = text.find('\n'); end != std::string::npos;
         from = end + 1, end = text.find('\n', from)) {
        const std::string line = text.substr(from, end - from);
        // The length test must come first: compare throws when its start lies past the end of the
        // string. The space added to the kind makes it match as a whole word.
        if (line.size() > 21 && line.compare(12, kind.size() + 1, kind + " ") == 0) {
            out.push_back(line.substr(21));
        }
    }
    return out;
}

TEST(StoryRun, TellsStepsAndThePlayerWhenItChanges) {
    const Played run = TellScenario(
        "step In the demonstration scene\n"
        "wait 0.1\n"
        "load Map1\n"
        "step \"The overworld\"\n"
        "call Player PlayerMotorSorviDev.ChangeHealth 40.4\n"  // rounded: 40
        "call Player PlayerMotorSorviDev.ChangeHealth 39.6\n"  // rounded: 40 again, no new line
        "call Sistem CharacterStatsSorviDev.FungsiTambahEXP 120\n"
        "frames 1\n"
        "call Sistem CharacterStatsSorviDev.FungsiTambahGold 7\n"
        "expect Player PlayerMotorSorviDev.currentHealth == 39.6\n"
        "wait 1\n");
    // Stops here on a bad status, because the checks below only make sense for a run that reached
    // its end.
    ASSERT_EQ(run.status, kExitOk) << run.out << run.err;
    EXPECT_NE(run.out.find("\n== Demo, 0.02 s: In the demonstration scene\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n\n== Map1, 0.13 s: The overworld\n"), std::string::npos) << run.out;
    // The demonstration scene has no player; the overworld's shows at its load, then at each change.
    EXPECT_EQ(Told(run.out, "player"), (std::vector<std::string>{
                                           "level 1, health 100/100, stamina 100/100, gold 0",
                                           "level 1, health 40/100, stamina 100/100, gold 0",
                                           "level 2, health 40/100, stamina 100/100, gold 0",
                                           "level 2, health 40/100, stamina 100/100, gold 7",
                                       }))
        << run.out;
    // The 2 steps over "1 " in the summary, so the first "expect" in the output must be the one
    // inside it; an expectation that holds is not told.
    EXPECT_EQ(run.out.find("expect"), run.out.rfind("1 expectation held") + 2);  // only in the summary
    EXPECT_NE(run.out.find("\nleft out: "), std::string::npos);  // the wind's line, every frame
    // The output ends in a newline, so searching back from the character before it finds the start
    // of the last line. The summary has to be that line.
    EXPECT_EQ(run.out.rfind("\nt: 1 expectation held, 0 failed, "), run.out.rfind('\n', run.out.size() - 2));
}

TEST(StoryRun, AFailedExpectationIsToldAndTwoRunsTellTheSame) {
    const std::string scenario =
        "load Map1\n"
        "expect Player PlayerMotorSorviDev.currentHealth == 1\n"
        "wait 0.5\n";
    const Played first = TellScenario(scenario);
    EXPECT_EQ(first.status, kExitFailed);
    EXPECT_NE(first.out.find(
                  "t.txt:2: expectation failed: Player PlayerMotorSorviDev.currentHealth == 1, seen 100\n"),
              std::string::npos)
        << first.out;
    // The whole output is compared, so nothing told may vary between runs, such as a time read
    // from the real clock.
    EXPECT_EQ(TellScenario(scenario).out, first.out);
}

TEST(StoryRun, APlainRunPrintsTheStepLineAlone) {
    const Played run = TellScenario("wait 0.25\nstep A quarter of a second later\n", false);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // The 0.27 is the 0.25 waited plus the 0.02 s the clock already shows at a step with no wait
    // before it.
    EXPECT_NE(run.out.find("\n== Demo, 0.27 s: A quarter of a second later\n"), std::string::npos) << run.out;
    // A told run puts a blank line before a step's heading; a plain one must not.
    EXPECT_EQ(run.out.find("\n\n"), std::string::npos) << run.out;
}

// The third command stops the run with an error while the story may still be holding its latest
// log line, which must reach the output all the same.
TEST(StoryRun, AStoppedRunStillTellsItsLastLine) {
    const Played run = TellScenario("wait 1.2\npress Canvas/Btn_Nyala\npress Canvas/NoSuchButton\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.err, "t.txt:3: no object at path 'Canvas/NoSuchButton'\n");
    EXPECT_EQ(Told(run.out, "log").back(), "Spark padam") << run.out;  // the last line the run wrote
}

TEST(StoryRun, AStepNeedsItsText) {
    const Played run = TellScenario("step\n");
    EXPECT_EQ(run.status, kExitBadInput);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test; the rest of the message is left open.
    EXPECT_EQ(run.err.rfind("t.txt:1: expected the text of the step", 0), 0u) << run.err;
}

}  // namespace
}  // namespace sorvi::app
