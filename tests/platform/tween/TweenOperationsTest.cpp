// Kill, complete, complete-all, destroyed targets, and callbacks and setters that change the tweens.
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace sorvi::tween::testing {
namespace {

// A float owned by a component, as an image's fill amount is.
class Gauge final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TweenTestGauge";
    float value = 0.0f;
};

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCallback) {
    runtime::Transform& t = NewTransform();
    bool completed = false;
    Tween handle =
        tweens.MoveLocalY(t, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Step(2);
    // Two frames have taken y to half of 4. The four frames that follow would be enough to finish
    // the tween if it were still running.
    handle.Kill();
    Step(4);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 2.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle.IsActive());
}

struct CompleteCase {
    const char* name;
    int loops;
    LoopType type;
    bool withCallback;
    // The end of the last loop, not of the current one. Two yoyos come back to 1, and three
    // increments of 2 give 1 + 3 * 2 = 7.
    float endY;  // from 1 to 3
};

void PrintTo(const CompleteCase& c, std::ostream* os) {
    *os << c.name;
}

class CompleteJumps : public TweenTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(CompleteJumps, ToTheEndOfTheLastLoop) {
    const CompleteCase& c = GetParam();
    runtime::Transform& t = NewTransform();
    t.SetLocalPosition({0, 1, 0});
    int completions = 0;
    Tween handle =
        tweens.MoveLocalY(t, 3.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    // One frame lets the tween read its start and leaves it a quarter into the first loop, so
    // Complete has to skip the remaining loops as well.
    Step();
    EXPECT_TRUE(handle.Complete(c.withCallback));
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, c.endY);
    EXPECT_EQ(completions, c.withCallback ? 1 : 0);
    EXPECT_FALSE(handle.IsActive());
    // An ended tween must neither move the target nor call back again in a later frame.
    Step();
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, c.endY);
    EXPECT_EQ(completions, c.withCallback ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompleteJumps,
                         ::testing::Values(CompleteCase{"Once", 1, LoopType::Restart, true, 3.0f},
                                           CompleteCase{"OnceQuietly", 1, LoopType::Restart, false, 3.0f},
                                           CompleteCase{"TwoYoyos", 2, LoopType::Yoyo, true, 1.0f},
                                           CompleteCase{"ThreeIncrements", 3, LoopType::Incremental, true,
                                                        7.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompleteBeforeTheFirstAdvanceReadsTheStartFirst) {
    runtime::Transform& t = NewTransform();
    t.SetLocalPosition({0, 1, 0});
    // No frame has run, so Complete itself has to read the start, y 1: two increments of 2 end at
    // 5. A start taken as 0 would end at 6.
    Tween handle = tweens.MoveLocalY(t, 3.0f, 1.0f).SetLoops(2, LoopType::Incremental);
    EXPECT_TRUE(handle.Complete());
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 5.0f);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    runtime::Transform& enemy = NewTransform("Enemy");
    runtime::Transform& other = NewTransform("Other");
    int completions = 0;
    tweens.Move(enemy, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    // A second kind of tween on the same target, so that the kill has to find both by target
    // alone.
    tweens.LookAt(enemy, {0, 0, -5}, 1.0f).OnComplete([&] { ++completions; });
    Tween survivor = tweens.Move(other, {5, 0, 0}, 1.0f);
    Step();
    // The tweens use the default easing, so the position after one frame is recorded instead of
    // computed.
    const runtime::Vector3 stoppedAt = enemy.GetPosition();
    EXPECT_EQ(tweens.Kill(enemy), 2);
    Step(4);
    ExpectNear(enemy.GetPosition(), stoppedAt);
    ExpectNear(other.GetPosition(), {5, 0, 0});
    EXPECT_EQ(completions, 0);
    // Not killed: its one second ran out during the five frames.
    EXPECT_FALSE(survivor.IsActive());
    // The count covers only tweens that were still running, so a second kill finds none.
    EXPECT_EQ(tweens.Kill(enemy), 0);
}

TEST_F(TweenTest, CompleteAllWithoutCallbacksLeavesEndlessLoopsRunningAndCallsNothing) {
    runtime::Transform& fill = NewTransform("Fill");
    runtime::Transform& tree = NewTransform("Tree");
    int calls = 0;
    tweens.ScaleAxis(fill, Axis::X, 0.0f, 5.0f).OnComplete([&] { ++calls; });
    // An odd number of yoyo loops ends at the far side, so completing it leaves y at 2.
    tweens.MoveLocalY(fill, 2.0f, 5.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++calls; });
    Tween sway = tweens.MoveLocalY(tree, 1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(kEndless, LoopType::Yoyo)
                     .OnComplete([&] { ++calls; });
    Step();
    // Counts the two tweens on Fill. The endless one is skipped, since it has no last loop whose
    // end it could jump to.
    EXPECT_EQ(tweens.CompleteAll(false), 2);
    EXPECT_FLOAT_EQ(fill.GetLocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(fill.GetLocalPosition().y, 2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sway.IsActive());
    EXPECT_FLOAT_EQ(tree.GetLocalPosition().y, 0.25f);  // not moved by the completion
    Step();
    EXPECT_FLOAT_EQ(tree.GetLocalPosition().y, 0.5f);  // and still running
    // Completing the endless tween through its own handle is refused in the same way and leaves it
    // running.
    EXPECT_FALSE(sway.Complete());
    EXPECT_EQ(tweens.RunningCount(), 1u);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CompleteAllWithCallbacksCallsThemInCreationOrder) {
    std::vector<std::string> order;
    for (const char* name : {"A", "B", "C"}) {
        // The name is captured by value because the loop variable changes before the callbacks
        // run, while the list is shared by reference.
        tweens.Move(NewTransform(name), {1, 1, 1}, 2.0f).OnComplete([&order, name] {
            order.push_back(name);
        });
    }
    // No frame has run yet, so this also covers tweens that are completed before their first
    // advance.
    EXPECT_EQ(tweens.CompleteAll(true), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensQuietly) {
    runtime::Transform& number = NewTransform("DamageNumber");
    runtime::Transform& keeper = NewTransform("Keeper");
    bool completed = false;
    Tween handle = tweens.Scale(number, {0, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    tweens.Move(keeper, {1, 0, 0}, 1.0f);
    Step();
    engine.Destroy(number.GetGameObject());
    Step();  // destroyed at the end of this frame
    Step();
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.RunningCount(), 1u);
    // Only the tween on Keeper is left to complete; the one whose target is gone is neither
    // counted nor called back.
    EXPECT_EQ(tweens.CompleteAll(true), 1);
    EXPECT_FALSE(completed);
    // A target that disappears is an ordinary end for a tween, so nothing about it may be logged.
    EXPECT_FALSE(LogHas("Tweens"));
}

TEST_F(TweenTest, ATargetDestroyedBeforeItsFirstAdvanceIsNeverRead) {
    runtime::Transform& t = NewTransform();
    bool completed = false;
    Tween handle = tweens.MoveLocalY(t, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    engine.Destroy(t.GetGameObject());
    Step();  // the tween moves it once, then the object is destroyed
    Step();
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(handle.Complete());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, AnObjectMadeInTheDestroyedTargetsPlaceIsNotMoved) {
    runtime::Transform& old = NewTransform("Old");
    // The address of the pose, kept to prove further down that the new object got the same
    // storage.
    const runtime::Vector3* oldPosition = old.PoseStorage().position;
    // Three kinds of pose writes, all unfinished when the object is destroyed after half a second.
    // If one of them kept writing to the old address, it would move the new object.
    tweens.MoveLocalY(old, 5.0f, 1.0f).SetLoops(kEndless);
    tweens.ScaleAxis(old, Axis::X, 3.0f, 1.0f);
    tweens.MoveLocal(old, {4, 4, 4}, 1.0f);
    Step();
    engine.Destroy(old.GetGameObject());
    Step();
    runtime::Transform& fresh = NewTransform("Fresh");
    // An assertion that stops the test: if the storage were not reused, the checks that follow
    // would pass without proving anything.
    ASSERT_EQ(fresh.PoseStorage().position, oldPosition);  // the freed pose, reused
    Step(2);
    // The tolerance is zero, so even the smallest stray write to the new pose is caught.
    ExpectNear(fresh.GetLocalPosition(), {0, 0, 0}, 0.0f);
    ExpectNear(fresh.GetLocalScale(), {1, 1, 1}, 0.0f);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, ADestroyedFloatTargetIsNeverCalledAgain) {
    runtime::GameObject& panel = NewTransform("Panel").GetGameObject();
    Gauge& gauge = panel.AddComponent<Gauge>();
    int sets = 0;
    tweens.TweenFloat(  // captures the gauge by reference, as an image's fill tween does
        gauge, [&] { return gauge.value; },
        [&](float v) {
            // Writes through a reference to the gauge, so a call after its destruction would touch
            // a dead object.
            gauge.value = v;
            ++sets;
        },
        1.0f, 1.0f);
    Step();
    // Destroys only the component that is the tween's target, not the panel that carries it.
    engine.Destroy(gauge);
    Step(3);
    // One call comes from the first step and one from the frame that ends with the destruction.
    // The last two frames add none.
    EXPECT_EQ(sets, 2);  // the frame of the destruction still moves it
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, HandlesOfEndedTweensDoNothing) {
    runtime::Transform& t = NewTransform();
    // Lasts exactly one frame, so the next step ends it and leaves a stale handle.
    Tween handle = tweens.MoveLocalY(t, 1.0f, kFrame);
    Step();
    EXPECT_FALSE(handle.IsActive());
    // Setting endless loops on a stale handle must not revive the tween. If the callback were kept
    // and called, FAIL would report it.
    handle.SetEase(Ease::InBack).SetLoops(kEndless).OnComplete([] { FAIL(); });
    handle.Kill();
    EXPECT_FALSE(handle.Complete());
    // A default-made handle refers to no tween, yet its calls can be chained in the same way.
    Tween none;
    none.SetEase(Ease::Linear).Kill();
    EXPECT_FALSE(none.IsActive());
    Step();
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 1.0f);
}

TEST_F(TweenTest, AFailingCallbackIsReportedAndTheOthersStillRun) {
    bool secondRan = false;
    // All three tweens end in the same frame, so the callback of B runs only if the exception from
    // A is caught for each callback separately.
    tweens.Move(NewTransform("A"), {1, 0, 0}, kFrame).OnComplete([] { throw std::runtime_error("boom"); });
    tweens.Move(NewTransform("B"), {1, 0, 0}, kFrame).OnComplete([&] { secondRan = true; });
    // An int carries no message, so the log gets a fixed text in place of one.
    tweens.Move(NewTransform("C"), {1, 0, 0}, kFrame).OnComplete([] { throw 42; });
    Step();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(LogHas("Tweens: a completion callback failed: boom"));
    errors.Expect({"Tweens: a completion callback failed: boom",
                   "Tweens: a completion callback failed: an exception that is not a std::exception"});
}

// A setter that makes and kills tweens while the frame walks them: the walk must not lose its
// place or touch freed memory (the sanitizer run checks the latter).

TEST_F(TweenTest, SettersMayMakeAndKillTweensDuringTheWalk) {
    Gauge& gauge = NewTransform("Gauge").GetGameObject().AddComponent<Gauge>();
    std::vector<runtime::Transform*> made;
    // Declared before the setter that captures it by reference, and assigned before the first
    // step, so the setter finds the real handle. In later calls the kill hits an ended tween and
    // does nothing.
    Tween victim;
    tweens.TweenFloat(
        gauge, [&] { return gauge.value; },
        [&](float v) {
            gauge.value = v;
            victim.Kill();
            for (int i = 0; i < 64; ++i) {  // enough to regrow any array
                made.push_back(&NewTransform("Made"));
                tweens.MoveLocalY(*made.back(), 1.0f, 1.0f).SetEase(Ease::Linear);
            }
        },
        1.0f, 1.0f);
    runtime::Transform& other = NewTransform("Other");
    victim = tweens.Move(other, {8, 0, 0}, 1.0f);  // after the float tween: killed before its turn
    Step();
    ASSERT_EQ(made.size(), 64u);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FLOAT_EQ(other.GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(made.front()->GetLocalPosition().y, 0.0f);  // made during the walk: moves next frame
    // The float tween and the 64 made by its setter; the victim is no longer counted.
    EXPECT_EQ(tweens.RunningCount(), 65u);
    Step();
    EXPECT_FLOAT_EQ(made.front()->GetLocalPosition().y, 0.25f);
    EXPECT_EQ(made.size(), 128u);
    // 129 is the float tween plus the 128 made in two frames. Those made during the completion are
    // completed and counted too, 193 in all.
    EXPECT_EQ(tweens.CompleteAll(false), 129 + 64);  // the completion's own setter call made 64 more
}

// Completing a tween made during the walk may run a getter that makes one more: the waiting tweens
// being completed must not move under it (the sanitizer run checks that).
TEST_F(TweenTest, CompletingTweensMadeDuringTheWalkMayMakeMore) {
    Gauge& gauge = NewTransform("Gauge").GetGameObject().AddComponent<Gauge>();
    int made = 0;
    // Held in a std::function so that the getter inside can call it again by name.
    std::function<void()> makeNext = [&] {
        tweens.TweenFloat(
            gauge,
            [&] {
                // The limit ends the chain; without it each completed tween would bring another
                // one and CompleteAll would not finish.
                if (made < 40) {  // each getter makes the next tween, which waits
                    ++made;
                    makeNext();
                }
                return gauge.value;
            },
            [&](float v) { gauge.value = v; }, 1.0f, 1.0f);
    };
    makeNext();
    // No frame has run, so completing a tween first calls its getter for the start value, and that
    // makes the next tween. The first one plus 40 more gives 41.
    EXPECT_EQ(tweens.CompleteAll(false), 41);
    EXPECT_EQ(made, 40);
    EXPECT_FLOAT_EQ(gauge.value, 1.0f);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

}  // namespace
}  // namespace sorvi::tween::testing
