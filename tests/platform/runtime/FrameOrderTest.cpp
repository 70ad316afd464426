/*
 * Pins down the order of work inside a frame, the pace of fixed steps against game time, and the
 * lifetime of queued input. A component and four systems write a word into a shared Recorder from
 * the phases they run in, and the test compares the words frame by frame. The default frame is
 * 1/60 s and the fixed step 0.02 s, which decides the frames that contain a fixed step.
 */
#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "common/Recorder.h"
#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

using testing::Recorder;
using Lines = std::vector<std::string>;

// Logs one line from every place in a frame where work can run.
class EveryPhase final : public Component {
public:
    static constexpr std::string_view kClassName = "EveryPhase";
    explicit EveryPhase(Recorder& r) : mRec(r) {}

    void Start() override {
        mRec.Add("Start");
        StartRoutine(AfterSeconds());
        StartRoutine(EachFrame());
        StartRoutine(AtEnd());
    }
    void FixedUpdate() override { mRec.Add("FixedUpdate"); }
    void Update() override {
        mRec.Add("Update");
        // The counter is 0 in the first Update and 1 in the second, so the object is destroyed in
        // its second frame. The rest of that frame still runs for it, with OnDestroy last.
        if (mFrame++ == 1) {
            GetEngine().Destroy(GetGameObject());
        }
    }
    void LateUpdate() override { mRec.Add("LateUpdate"); }
    void OnDestroy() override { mRec.Add("OnDestroy"); }

private:
    Routine AfterSeconds() {
        // Even a wait of zero seconds does not continue in the frame that started it: the line
        // first appears in the second frame, after Update.
        co_await Seconds(0.0f);
        mRec.Add("Seconds(0)");
    }
    Routine EachFrame() {
        for (;;) {
            co_await NextFrame();
            mRec.Add("NextFrame");
        }
    }
    Routine AtEnd() {
        for (;;) {
            co_await EndOfFrame();
            mRec.Add("EndOfFrame");
        }
    }

    Recorder& mRec;
    int mFrame = 0;
};

TEST(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    // Declared before the engine so that it outlives the component and the systems that hold a
    // reference to it.
    Recorder rec;
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    engine.AddSystem(Phase::Input, 0, "Test", [&] { rec.Add("input"); });
    engine.AddSystem(Phase::FixedStep, 0, "Test", [&] { rec.Add("physics"); });
    engine.AddSystem(Phase::Tweens, 0, "Test", [&] { rec.Add("tweens"); });
    engine.AddSystem(Phase::Draw, 0, "Test", [&] { rec.Add("draw"); });
    engine.GetScenes().SetBuildList(
        {{"S", [&](Scene& s) { s.CreateObject("O").AddComponent<EveryPhase>(rec); }}});
    engine.GetScenes().LoadScene("S");

    engine.StepFrame();  // t = 0: 1/60 s is less than one fixed step of 0.02 s
    EXPECT_EQ(rec.lines, (Lines{"input", "Start", "Update", "tweens", "LateUpdate", "draw", "EndOfFrame"}));
    rec.Clear();
    engine.StepFrame();  // t = 1/60: the accumulated 2/60 s allow one fixed step; destroyed at its end
    // 2/60 s is about 0.033 s: one step of 0.02 s fits, and about 0.013 s is carried over.
    // FixedUpdate runs before the FixedStep systems.
    EXPECT_EQ(rec.lines, (Lines{"input", "FixedUpdate", "physics", "Update", "Seconds(0)", "NextFrame",
                                "tweens", "LateUpdate", "draw", "EndOfFrame", "OnDestroy"}));
    rec.Clear();
    engine.StepFrame();
    // The carried 0.013 s and another 0.017 s make 0.03 s, enough for one more step, so "physics"
    // is there without the component.
    EXPECT_EQ(rec.lines, (Lines{"input", "physics", "tweens", "draw"})) << "its routines ended with it";
}

TEST(FrameOrderTest, FixedStepsKeepPaceWithGameTime) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    int steps = 0;
    float seenDelta = 0.0f;
    engine.AddSystem(Phase::FixedStep, 0, "Test", [&] {
        ++steps;
        seenDelta = engine.GetTime().DeltaTime();
    });
    // 60 frames of 1/60 s give 1 s, and 1 / 0.02 makes 50 steps.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(steps, 50);
    EXPECT_FLOAT_EQ(seenDelta, 0.02f) << "inside a fixed step the frame time is the fixed step";
    EXPECT_EQ(engine.GetTime().FrameCount(), 60);
    EXPECT_NEAR(engine.GetTime().Now(), 1.0f, 1e-5f);
}

TEST(FrameOrderTest, InputQueuedBetweenFramesIsSeenForExactlyOneFrame) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Input& input = engine.GetInput();
    EXPECT_TRUE(input.QueueKeyDown("Alpha5"));
    EXPECT_FALSE(input.QueueKeyDown("Alpha55"));
    input.QueuePointerDown();
    bool seenKey = false;
    bool seenTap = false;
    // Both flags are overwritten in each frame, so the second step shows that the input was
    // cleared. Seeing the key here also means that queued input is applied before the systems of
    // this phase run.
    engine.AddSystem(Phase::Input, 0, "Test", [&] {
        seenKey = input.GetKeyDown("Alpha5");
        seenTap = input.GetPointerDown();
    });
    EXPECT_FALSE(input.GetKeyDown("Alpha5")) << "applied in the next frame's input phase";
    engine.StepFrame();
    EXPECT_TRUE(seenKey);
    EXPECT_TRUE(seenTap);
    engine.StepFrame();
    EXPECT_FALSE(seenKey);
    EXPECT_FALSE(seenTap);
}

}  // namespace
}  // namespace sorvi::runtime
