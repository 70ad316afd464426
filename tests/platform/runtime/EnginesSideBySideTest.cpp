/*
 * Checks that engines living at the same time keep their class-wide fields apart. A Counter
 * component writes its frame count and whether it is the published instance into its engine's log,
 * so a field read from the wrong engine changes the text. The log of one engine run alone is the
 * yardstick for engines stepped in turn and for engines on separate threads. The remaining tests
 * pin down which engine is current, since Value() reads the current one and ValueIn() a named one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

using Lines = std::vector<std::string>;

// A manager as game classes write one: it publishes itself in Awake, counts frames in a class-wide
// field, and a routine of it reads that field between frames.
class Counter final : public Component {
public:
    static constexpr std::string_view kClassName = "Counter";
    static inline ClassField<Ref<Counter>> instance;
    // The 0 is what the field holds in an engine that has not written it yet, not one shared start
    // value that is used up.
    static inline ClassField<int> Frames{0};

    void Awake() override {
        // The first Counter to wake in an engine keeps the place; a later one would log "(not
        // published)".
        if (!instance.Value()) {
            instance = Ref<Counter>(this);
        }
    }
    void Start() override { StartRoutine(Tick()); }
    void Update() override {
        Frames = Frames.Value() + 1;
        Say("frame " + std::to_string(Frames.Value()));
    }
    void Say(const std::string& what) {
        GetEngine().GetLog().Write(what +
                                   (instance.Value().Get() == this ? " (published)" : " (not published)"));
    }

private:
    // The loop has no exit of its own and each pass waits for game time, so the ticks fall on the
    // same frames in every run of equal length.
    Routine Tick() {
        for (;;) {
            co_await Seconds(0.05f);
            Say("tick at " + std::to_string(Frames.Value()));
        }
    }
};

void Populate(Engine& engine) {
    engine.CreateObject("Manager").AddComponent<Counter>();
}

// The lines are returned by value because the engine and its log end with this function.
Lines RunAlone(int frames) {
    Engine engine;
    Populate(engine);
    engine.RunFrames(frames);
    return engine.GetLog().Texts();
}

TEST(EnginesSideBySide, ASecondEngineLeavesTheClassFieldsOfTheFirstAsTheyWere) {
    Engine first;
    Populate(first);
    first.RunFrames(3);
    Engine second;
    EXPECT_EQ(Counter::Frames.Value(), 0) << "the newest Engine is current and starts afresh";
    EXPECT_FALSE(Counter::instance.Value());
    EXPECT_EQ(Counter::Frames.ValueIn(first), 3);
    EXPECT_TRUE(Counter::instance.ValueIn(first));
    {
        // Makes the first engine current for this block, although the second is newer.
        Engine::Scope scope(first);
        EXPECT_EQ(Counter::Frames.Value(), 3);
    }
}

TEST(EnginesSideBySide, TwoEnginesInterleavedFrameByFrameLogWhatEachLogsAlone) {
    constexpr int kFrames = 40;
    const Lines alone = RunAlone(kFrames);
    ASSERT_FALSE(alone.empty());
    Engine a;
    Populate(a);
    Engine b;
    Populate(b);
    // Outside a frame b is current, being the newer one. a.StepFrame() must therefore make a
    // current for its own hooks, or a's Update would count in b's field and both logs would differ
    // from the yardstick.
    for (int i = 0; i < kFrames; ++i) {
        a.StepFrame();
        b.StepFrame();
    }
    EXPECT_EQ(a.GetLog().Texts(), alone);
    EXPECT_EQ(b.GetLog().Texts(), alone);
}

TEST(EnginesSideBySide, EnginesOnThreadsOfTheirOwnLogWhatOneLogsAlone) {
    constexpr int kFrames = 200;
    const Lines alone = RunAlone(kFrames);
    std::vector<Lines> logs(4);
    std::vector<std::thread> threads;
    for (Lines& log : logs) {
        // Each thread writes to its own element, and the vector is not resized after this, so the
        // captured references stay valid. Equal logs also need the current engine to be kept apart
        // by thread.
        threads.emplace_back([&log] { log = RunAlone(kFrames); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const Lines& log : logs) {
        EXPECT_EQ(log, alone);
    }
}

TEST(EnginesSideBySide, TheCurrentEngineIsTheInnermostRunningOneElseTheLastMadeThatLives) {
    // Holds only while no Engine is alive on this thread, so the other tests must not leave one
    // behind.
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_THROW(Counter::Frames.Value(), std::logic_error) << "no Engine, no value";
    auto first = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), first.get());
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), second.get());
    {
        Engine::Scope outer(*first);
        EXPECT_EQ(Engine::Current(), first.get());
        {
            Engine::Scope inner(*second);
            EXPECT_EQ(Engine::Current(), second.get());
        }
        EXPECT_EQ(Engine::Current(), first.get());
        // The outer scope is still open when its engine goes. Current() then falls back to the
        // newest engine alive, the second.
        first.reset();  // a scope of a destroyed Engine names it no longer
        EXPECT_EQ(Engine::Current(), second.get());
    }
    second.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

// Hooks run by one Engine see its fields even when another was made after it.
TEST(EnginesSideBySide, HooksRunOutsideAFrameSeeTheirOwnEngine) {
    Engine a;
    Engine b;  // current from here on
    GameObject& manager = a.CreateObject("Manager");
    Counter& counter = manager.AddComponent<Counter>();  // Awake publishes it in a
    EXPECT_EQ(Counter::instance.ValueIn(a).Get(), &counter);
    EXPECT_FALSE(Counter::instance.ValueIn(b));
    // Counter overrides neither OnEnable nor OnDisable, so switching the object off and on must
    // not add to the count of 1 checked below.
    manager.SetActive(false);
    manager.SetActive(true);
    a.StepFrame();
    EXPECT_EQ(Counter::Frames.ValueIn(a), 1);
    EXPECT_EQ(Counter::Frames.ValueIn(b), 0);
}

}  // namespace
}  // namespace sorvi::runtime
