/*
 * Starts coroutine routines on small worker components, steps the engine through frames and
 * compares the marks they leave with the exact frames and order expected. A routine runs at once
 * up to its first wait; after that the scheduler resumes it from the frame loop until it finishes,
 * is stopped, throws or loses its object. Workers of one test share a recorder, so its lines also
 * show the order across components. Time runs at 60 frames a second from frame 0, so a wait of 0.1
 * s begun before the first frame ends in frame 6.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/ErrorLines.h"
#include "common/Recorder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/detail/EngineInternals.h"

namespace sorvi::runtime {
namespace {

using testing::Recorder;
using Lines = std::vector<std::string>;

// Routines under test; each writes "<what>@<frame>" so tests can check when it resumed.
class Worker final : public Component {
public:
    static constexpr std::string_view kClassName = "Worker";
    explicit Worker(Recorder& r) : mRec(r) {}

    // Between frames the count is already that of the frame to come: a mark made before any frame
    // has run ends in "@0", and one made after twelve frames ends in "@12".
    void Mark(const std::string& what) {
        mRec.Add(what + "@" + std::to_string(GetEngine().GetTime().FrameCount()));
    }

    Routine WaitSeconds(float t, std::string label) {
        Mark(label + ".begin");
        co_await Seconds(t);
        Mark(label + ".end");
    }
    Routine WaitNextFrame() {
        co_await NextFrame();
        Mark("next");
    }
    Routine WaitEndOfFrame() {
        co_await EndOfFrame();
        Mark("end");
    }
    // Stops all routines of its own component while it runs, then goes on to its next wait.
    Routine StopsItself() {
        co_await NextFrame();
        // The stop cannot end a routine in the middle of its step, so the mark below is still
        // written. The wait after it is where the routine ends.
        StopAllRoutines();
        Mark("after-stop");
        co_await NextFrame();
        Mark("never");
    }
    // The usual loop: each pass starts a fresh copy of itself.
    Routine Loop(int pass) {
        co_await Seconds(0.1f);
        Mark("loop" + std::to_string(pass));
        // The new copy runs up to its own wait inside this call, and then this one finishes. One
        // copy at a time is left waiting, and stopping that one ends the chain.
        StartRoutine(Loop(pass + 1));
    }
    // Deactivates its own object mid-step: the stop lands while this routine is running.
    Routine DeactivatesItsObject() {
        co_await NextFrame();
        GetGameObject().SetActive(false);
        Mark("after-deactivate");
        co_await NextFrame();
        Mark("never");
    }
    // Waits `t` again and again, marking each pass.
    Routine Repeat(float t, std::string label) {
        // The loop has no exit, so such a routine runs until it is stopped or its object goes.
        for (int pass = 1;; ++pass) {
            co_await Seconds(t);
            Mark(label + std::to_string(pass));
        }
    }
    Routine Throws() {
        // The wait comes first so that the exception is thrown when the scheduler resumes the
        // routine, not inside the call that starts it.
        co_await NextFrame();
        throw std::runtime_error("bad wait");
    }

private:
    Recorder& mRec;
};

// The order of the members matters. Workers keep a reference to the recorder, so it is declared
// before the engine and outlives it; the error lines need the engine's log, so they come last and
// are destroyed first.
class RoutineTest : public ::testing::Test {
protected:
    Worker& MakeWorker(const char* name = "W") { return engine.CreateObject(name).AddComponent<Worker>(rec); }

    Recorder rec;
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
};

struct WaitCase {
    float seconds;
    int resumeFrame;  // the first frame whose time has reached the wait, at 60 frames a second
};

class SecondsWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SecondsWaitTest, ResumesInTheFirstFrameInWhichTheTimeHasPassed) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.WaitSeconds(GetParam().seconds, "w"));
    EXPECT_EQ(rec.lines, (Lines{"w.begin@0"})) << "starting runs it at once up to its first wait";
    // Runs frames 0 to resumeFrame + 1, one more than needed, so a wait that ended late or resumed
    // twice would show in the lines.
    engine.RunFrames(GetParam().resumeFrame + 2);
    EXPECT_EQ(rec.lines, (Lines{"w.begin@0", "w.end@" + std::to_string(GetParam().resumeFrame)}));
}

TEST_F(RoutineTest, ANotANumberWaitMeansTheNextFrameAndLeavesOtherWaitsInOrder) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.WaitSeconds(0.5f, "half"));
    // Not-a-number compares false with every time, so it has no place in an order by end time. It
    // must be turned into a plain wait before it is sorted among the others, or the 0.1 s wait
    // begun after it could land wrongly.
    w.StartRoutine(w.WaitSeconds(std::numeric_limits<float>::quiet_NaN(), "nan"));
    w.StartRoutine(w.WaitSeconds(0.1f, "tenth"));
    engine.RunSeconds(0.6f);
    EXPECT_EQ(rec.lines, (Lines{"half.begin@0", "nan.begin@0", "tenth.begin@0", "nan.end@0", "tenth.end@6",
                                "half.end@30"}));
}

// A wait ends in the first frame n with n / 60 at or past its length: 0.2 s is exactly 12 frames,
// while 0.21 s is 12.6 and so ends in frame 13. Zero and negative waits begun before the first
// frame end in frame 0.
INSTANTIATE_TEST_SUITE_P(Waits, SecondsWaitTest,
                         ::testing::Values(WaitCase{0.0f, 0}, WaitCase{-1.0f, 0}, WaitCase{0.001f, 1},
                                           WaitCase{1.0f / 60.0f, 1}, WaitCase{0.2f, 12}, WaitCase{0.21f, 13},
                                           WaitCase{1.0f, 60}, WaitCase{2.0f, 120}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             // The index keeps the names unique, since several cases share a
                             // resume frame. The case of 0.2 s becomes "Wait4ResumesAtFrame12".
                             return "Wait" + std::to_string(info.index) + "ResumesAtFrame" +
                                    std::to_string(info.param.resumeFrame);
                         });

TEST_F(RoutineTest, ZeroSecondsMeansTheNextFrameEvenWhenStartedInUpdate) {
    class StartsInUpdate final : public Component {
    public:
        explicit StartsInUpdate(Worker& w) : mWorker(w) {}
        void Update() override {
            if (!mDone) {
                mDone = true;
                // This wait begins inside frame 0, so the earliest frame it may end in is 1. The
                // same wait begun between frames ends in the very next frame, as the zero case of
                // the parameterized test shows.
                mWorker.StartRoutine(mWorker.WaitSeconds(0.0f, "u"));
            }
        }
        Worker& mWorker;
        bool mDone = false;
    };
    Worker& w = MakeWorker();
    w.GetGameObject().AddComponent<StartsInUpdate>(w);
    engine.RunFrames(3);
    EXPECT_EQ(rec.lines, (Lines{"u.begin@0", "u.end@1"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.WaitNextFrame());
    w.StartRoutine(w.WaitEndOfFrame());
    engine.RunFrames(3);
    EXPECT_EQ(rec.lines, (Lines{"next@0", "end@0"})) << "started between frames: the next frame is frame 0";
}

TEST_F(RoutineTest, StopAllEndsSuspendedRoutinesAtOnce) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.WaitSeconds(0.5f, "a"));
    w.StartRoutine(w.WaitNextFrame());
    EXPECT_EQ(w.RunningRoutineCount(), 2u);
    w.StopAllRoutines();
    EXPECT_EQ(w.RunningRoutineCount(), 0u);
    engine.RunFrames(60);
    EXPECT_EQ(rec.lines, (Lines{"a.begin@0"}));
}

TEST_F(RoutineTest, StopAllWhileRunningLetsTheRunningRoutineFinishItsStep) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.StopsItself());
    w.StartRoutine(w.WaitSeconds(0.5f, "other"));
    // The stop comes in frame 0 and also ends the other routine of this component, whose wait
    // would have lasted until frame 30.
    engine.RunFrames(60);
    EXPECT_EQ(rec.lines, (Lines{"other.begin@0", "after-stop@0"}));
    EXPECT_EQ(w.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.DeactivatesItsObject());
    engine.RunFrames(5);
    EXPECT_EQ(rec.lines, (Lines{"after-deactivate@0"}));
    EXPECT_EQ(w.RunningRoutineCount(), 0u);
    // The count of the component and that of the scheduler are checked apart: a routine may no
    // longer count as running while its frame is still held.
    EXPECT_EQ(engine.GetInternals().scheduler.LiveRoutines(), 0u);
}

TEST_F(RoutineTest, ARoutineThatRestartsItselfLoopsUntilStopped) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.Loop(1));
    // The fourth pass would be due in frame 24, at 0.4 s, so three have run and one copy is
    // waiting when the stop comes.
    engine.RunSeconds(0.35f);
    EXPECT_EQ(rec.lines, (Lines{"loop1@6", "loop2@12", "loop3@18"}));
    w.StopAllRoutines();
    engine.RunSeconds(1.0f);
    EXPECT_EQ(rec.lines.size(), 3u) << "stopping all also ends a routine that restarts itself";
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.WaitSeconds(0.1f, "kept"));
    w.SetEnabled(false);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(rec.lines.back(), "kept.end@6");

    w.SetEnabled(true);
    w.StartRoutine(w.WaitSeconds(0.1f, "ended"));
    w.GetGameObject().SetActive(false);
    // Switching the object back on does not revive what the deactivation ended; the last line
    // stays the begin mark from frame 12.
    w.GetGameObject().SetActive(true);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(rec.lines.back(), "ended.begin@12");
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    Worker& w = MakeWorker();
    w.GetGameObject().SetActive(false);
    // The refused start still returns a handle, one that names no running routine. No mark is
    // written either, as the routine never gets to run.
    RoutineHandle h = w.StartRoutine(w.WaitNextFrame());
    EXPECT_FALSE(engine.GetInternals().scheduler.IsRunning(h));
    EXPECT_TRUE(
        engine.GetLog().Contains("W (Worker): a timed routine cannot start while the object is inactive"));
    errors.Expect({"W (Worker): a timed routine cannot start while the object is inactive"});
}

TEST_F(RoutineTest, StopOneRoutineByItsHandle) {
    Worker& w = MakeWorker();
    RoutineHandle a = w.StartRoutine(w.WaitSeconds(0.1f, "a"));
    w.StartRoutine(w.WaitSeconds(0.1f, "b"));
    // Just the routine behind this handle ends; the other one of the same component keeps its
    // wait.
    w.StopRoutine(a);
    EXPECT_FALSE(engine.GetInternals().scheduler.IsRunning(a));
    engine.RunSeconds(0.2f);
    EXPECT_EQ(rec.lines, (Lines{"a.begin@0", "b.begin@0", "b.end@6"}));
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutinesAndFreesThem) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.WaitSeconds(0.5f, "a"));
    engine.Destroy(w.GetGameObject());
    // One frame is enough for the destruction to take effect, long before the 0.5 s wait would
    // have ended and released the routine by itself.
    engine.StepFrame();
    EXPECT_EQ(engine.GetInternals().scheduler.LiveRoutines(), 0u);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(rec.lines, (Lines{"a.begin@0"}));
}

TEST_F(RoutineTest, LambdaCapturesAndArgumentsLiveAsLongAsTheRoutine) {
    Worker& w = MakeWorker();
    std::string label = "captured";
    // A coroutine reaches its captures through the lambda object and keeps a reference parameter
    // as a mere reference. Both temporaries die at the end of this statement, so StartRoutine has
    // to keep the lambda and its argument for as long as the routine lives.
    w.StartRoutine(
        [&w, label](const std::string& suffix) -> Routine {
            co_await Seconds(0.1f);
            w.Mark(label + suffix);  // both still alive after the wait
        },
        std::string("-arg"));
    label = "changed";
    engine.RunSeconds(0.2f);
    EXPECT_EQ(rec.lines, (Lines{"captured-arg@6"}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorLine) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.Throws());
    engine.RunFrames(3);
    EXPECT_TRUE(engine.GetLog().Contains("W (Worker): a timed routine failed: bad wait"));
    EXPECT_EQ(w.RunningRoutineCount(), 0u);
    errors.Expect({"W (Worker): a timed routine failed: bad wait"});
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInTheOrderOfTheirComponents) {
    Worker& first = MakeWorker("First");
    Worker& second = MakeWorker("Second");
    second.StartRoutine(second.WaitSeconds(0.1f, "second"));
    first.StartRoutine(first.WaitSeconds(0.1f, "first"));
    engine.RunSeconds(0.2f);
    EXPECT_EQ(rec.lines, (Lines{"second.begin@0", "first.begin@0", "first.end@6", "second.end@6"}))
        << "creation order of the components, not the order in which the waits began";
}

TEST_F(RoutineTest, WaitsOfDifferentLengthsDueInOneFrameResumeByComponentThenByWhenTheyBegan) {
    Worker& first = MakeWorker("First");
    Worker& second = MakeWorker("Second");
    // 1.0 s and 0.995 s both end in frame 60; the waits begin out of component order.
    second.StartRoutine(second.WaitSeconds(1.0f, "s1"));
    // At 60 frames a second 0.995 s is 59.7 frames, which rounds up to the same frame 60 as 1.0 s.
    // Waits of two lengths must therefore be merged into one order, and neither length nor start
    // order alone gives it.
    first.StartRoutine(first.WaitSeconds(0.995f, "f1"));
    second.StartRoutine(second.WaitSeconds(0.995f, "s2"));
    first.StartRoutine(first.WaitSeconds(1.0f, "f2"));
    second.StartRoutine(second.WaitSeconds(1.0f, "s3"));
    rec.lines.clear();
    engine.RunSeconds(1.1f);
    EXPECT_EQ(rec.lines, (Lines{"f1.end@60", "f2.end@60", "s1.end@60", "s2.end@60", "s3.end@60"}));

    // The same, with the shorter waits alone already in order.
    first.StartRoutine(first.WaitSeconds(1.0f, "f3"));
    second.StartRoutine(second.WaitSeconds(0.995f, "s4"));
    second.StartRoutine(second.WaitSeconds(1.0f, "s5"));
    rec.lines.clear();
    // The first run took 66 frames, so these waits begin at frame 66 and end 60 frames later, in
    // 126.
    engine.RunSeconds(1.1f);
    EXPECT_EQ(rec.lines, (Lines{"f3.end@126", "s4.end@126", "s5.end@126"}));
}

TEST_F(RoutineTest, AStoppedWaitDoesNotResumeTheRoutineThatTakesItsPlace) {
    Worker& w = MakeWorker();
    RoutineHandle stopped = w.StartRoutine(w.WaitSeconds(0.1f, "stopped"));
    w.StartRoutine(w.WaitSeconds(0.1f, "middle"));
    w.StopRoutine(stopped);
    w.StartRoutine(
        w.WaitSeconds(0.1f, "successor"));  // takes the stopped one's place, with the same end time
    rec.lines.clear();
    engine.RunSeconds(0.2f);
    // The successor began last, so it comes after the middle one although it sits in the earlier
    // place. Were the stopped wait still to count for that place, the successor would be resumed
    // ahead of its turn.
    EXPECT_EQ(rec.lines, (Lines{"middle.end@6", "successor.end@6"}));
}

TEST_F(RoutineTest, ARoutineCanStopOneDueLaterInTheSameFrame) {
    Worker& first = MakeWorker("First");
    Worker& second = MakeWorker("Second");
    second.StartRoutine(second.WaitSeconds(0.1f, "victim"));
    // Both waits end in frame 6, and this component was created first, so its routine runs while
    // the victim is due but not yet resumed. The victim must then be skipped, and the stopper must
    // still get its own next wait.
    first.StartRoutine([&]() -> Routine {
        co_await Seconds(0.1f);
        second.StopAllRoutines();
        first.Mark("stopper");
        co_await Seconds(0.1f);
        first.Mark("again");
    });
    engine.RunSeconds(0.3f);
    EXPECT_EQ(rec.lines, (Lines{"victim.begin@0", "stopper@6", "again@12"}));
    EXPECT_EQ(second.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsSurviveStopAllAndDieWithTheirObject) {
    Worker& w = MakeWorker();
    w.CallAfter(0.5f, [&] { w.Mark("called"); });
    // A delayed call is not among the routines this stops, so it still comes in frame 30.
    // Destroying the object, further down, does cancel it.
    w.StopAllRoutines();
    engine.RunSeconds(0.6f);
    EXPECT_EQ(rec.lines, (Lines{"called@30"}));

    Worker& doomed = MakeWorker("Doomed");
    doomed.CallAfter(0.5f, [&] { rec.Add("doomed called"); });
    engine.Destroy(doomed.GetGameObject());
    engine.RunSeconds(1.0f);
    EXPECT_EQ(rec.lines, (Lines{"called@30"}));
}

// Routines that wait the same time again and again fall due together frame after frame; these are
// run as a group, in place, so stops and changes of pace inside the group must still land right.
TEST_F(RoutineTest, RepeatingRoutinesKeepTheirOrderThroughStopsAndChangesOfPace) {
    Worker& a = MakeWorker("A");
    Worker& b = MakeWorker("B");
    Worker& c = MakeWorker("C");
    Worker& d = MakeWorker("D");
    Worker& e = MakeWorker("E");
    a.StartRoutine(a.Repeat(0.1f, "a"));
    const RoutineHandle bLoop = b.StartRoutine(b.Repeat(0.1f, "b"));
    c.StartRoutine(c.Repeat(0.1f, "c"));
    d.StartRoutine([&]() -> Routine {
        co_await Seconds(0.1f);
        d.Mark("d1");
        co_await Seconds(0.1f);
        d.Mark("d2");  // stops one behind it and one ahead of it in the same group
        // In frame 12 the first worker has already had its turn, so a2 is written and a3 is not.
        // The last worker is still to come, so its second pass never appears.
        a.StopAllRoutines();
        e.StopAllRoutines();
        // Begun in frame 12, this wait ends in frame 24, where it meets the group again and runs
        // after c4 by component order.
        co_await Seconds(0.2f);  // leaves the group's pace
        d.Mark("d3");
    });
    e.StartRoutine(e.Repeat(0.1f, "e"));
    engine.RunSeconds(0.11f);  // frame 6: the first pass
    b.StopRoutine(bLoop);      // between passes
    engine.RunSeconds(0.4f);
    EXPECT_EQ(rec.lines, (Lines{"a1@6", "b1@6", "c1@6", "d1@6", "e1@6", "a2@12", "c2@12", "d2@12", "c3@18",
                                "c4@24", "d3@24", "c5@30"}));
    // The third worker is left out because its loop is still running.
    EXPECT_EQ(a.RunningRoutineCount() + b.RunningRoutineCount() + e.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARepeatingGroupDueWithOtherWaitsRunsByComponentThenByWhenTheWaitsBegan) {
    Worker& first = MakeWorker("First");
    Worker& second = MakeWorker("Second");
    second.StartRoutine(second.Repeat(0.1f, "s"));
    // The starter's pass at frame 6 begins a 0.1 s wait of its own component before it waits again:
    // all of them end in frame 12, with a delayed call begun at the start.
    first.StartRoutine([&]() -> Routine {
        for (int pass = 1;; ++pass) {
            co_await Seconds(0.1f);
            first.Mark("starter" + std::to_string(pass));
            if (pass == 1) {
                // This wait begins before the starter loops back to its own, so in frame 12
                // "started.end" comes before "starter2". The delayed call began in frame 0 and so
                // precedes both.
                first.StartRoutine(first.WaitSeconds(0.1f, "started"));
            }
        }
    });
    first.StartRoutine(first.Repeat(0.1f, "f"));
    first.CallAfter(0.2f, [&] { first.Mark("call"); });
    engine.RunSeconds(0.21f);
    EXPECT_EQ(rec.lines, (Lines{"starter1@6", "started.begin@6", "f1@6", "s1@6", "call@12", "started.end@12",
                                "starter2@12", "f2@12", "s2@12"}));
}

TEST_F(RoutineTest, RoutinesStoppedInLongWaitsGiveTheirMemoryBackBeforeTheWaitsEnd) {
    std::vector<Worker*> workers;
    for (int i = 0; i < 3000; ++i) {
        Worker& w = MakeWorker();
        w.StartRoutine(w.WaitSeconds(1000.0f, "long"));
        workers.push_back(&w);
    }
    Worker& survivor = MakeWorker("Survivor");
    survivor.StartRoutine(survivor.Repeat(0.1f, "r"));
    engine.StepFrame();
    for (Worker* w : workers) {
        w->StopAllRoutines();
    }
    // Stopping marks the routines dead but leaves their blocks with the scheduler for now. They
    // must be reclaimed within the next few frames, not after the 1000 s they were waiting for.
    EXPECT_EQ(engine.GetInternals().scheduler.DeadBlocks(), 3000u);
    rec.lines.clear();
    engine.RunSeconds(0.11f);
    EXPECT_EQ(engine.GetInternals().scheduler.DeadBlocks(), 0u);
    // The survivor shows that clearing out the dead waits leaves a live one among them with its
    // right time.
    EXPECT_EQ(rec.lines, (Lines{"r1@6"}));
}

TEST_F(RoutineTest, ANextFrameWaitOutlastsAFrameWhoseRoutinePhaseNeverRan) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.WaitNextFrame());
    // Called on the scheduler alone, this moves its frame on while the engine's frame count stays
    // at 0. The first wait has then missed its frame, yet it must resume together with the second
    // one in the next full frame.
    engine.GetInternals()
        .scheduler.AdvanceFrame();  // a frame begins and is cut short before its routine phase
    w.StartRoutine(w.WaitNextFrame());
    engine.StepFrame();
    EXPECT_EQ(rec.lines, (Lines{"next@0", "next@0"}));
}

TEST_F(RoutineTest, DestroyingObjectsInsideARepeatingGroupLeavesTheRestRunning) {
    Worker& a = MakeWorker("A");
    Worker& b = MakeWorker("B");
    Worker& c = MakeWorker("C");
    for (Worker* w : {&a, &b, &c}) {
        w->StartRoutine(w->Repeat(0.1f, std::string(w->GetGameObject().GetName())));
    }
    engine.RunSeconds(0.11f);
    engine.Destroy(b.GetGameObject());
    engine.Destroy(c.GetGameObject(), 0.15f);  // goes in frame 16, between two passes
    engine.RunSeconds(0.3f);
    // B goes before its second pass and C after it, so C2 is the last mark of either, while A
    // keeps its pace of six frames.
    EXPECT_EQ(rec.lines, (Lines{"A1@6", "B1@6", "C1@6", "A2@12", "C2@12", "A3@18", "A4@24"}));
}

}  // namespace
}  // namespace sorvi::runtime
