// Loop counts and kinds: restart, back and forth, incremental; endless loops.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "TweenFixture.h"

namespace sorvi::tween::testing {
namespace {

struct LoopCase {
    const char* name;
    LoopType type;
    // Local y after each of the 12 quarter-second frames of three one-second loops from 0 to 10.
    std::vector<float> values;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class LoopKinds : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopKinds, RunThreeLoopsAndCompleteOnce) {
    const LoopCase& c = GetParam();
    runtime::Transform& t = NewTransform();
    int completions = 0;
    Tween handle =
        tweens.MoveLocalY(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] {
            ++completions;
        });
    for (size_t frame = 0; frame < c.values.size(); ++frame) {
        Step();
        EXPECT_FLOAT_EQ(t.GetLocalPosition().y, c.values[frame]) << "after frame " << frame;
        EXPECT_EQ(completions, frame + 1 == c.values.size() ? 1 : 0) << "after frame " << frame;
    }
    EXPECT_FALSE(handle.IsActive());
    Step();
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, c.values.back());
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LoopKinds,
    ::testing::Values(
        LoopCase{"Restart", LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
        LoopCase{"Yoyo", LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}},
        LoopCase{"Incremental",
                 LoopType::Incremental,
                 {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame evaluates the easing once per run of tweens of the same easing, with code made for it, and
// writes one-axis and vector moves straight into the pose: every easing, kind and loop type must land
// exactly on what Evaluate and the interpolation give, in a frame where each easing starts a new run.
TEST_F(TweenTest, EveryEasingKindAndLoopTypeOfAFrameMatchesEvaluateExactly) {
    struct Row {
        runtime::Transform* target;
        Ease ease;
        LoopType type;
        bool oneAxis;
    };
    std::vector<Row> rows;
    for (const auto& entry : kEaseNames) {
        for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
            for (bool oneAxis : {true, false}) {
                runtime::Transform& t = NewTransform();
                Tween tween =
                    oneAxis ? tweens.MoveLocalY(t, 1.0f, 0.75f) : tweens.MoveLocal(t, {1, 1, 1}, 0.75f);
                tween.SetEase(entry.value).SetLoops(kEndless, type);
                rows.push_back({&t, entry.value, type, oneAxis});
            }
        }
    }
    // Progress after each frame: a third and two thirds into the first loop, then (after the loop
    // boundary in frame 3) a third into the second.
    const float third = 0.25f / 0.75f;
    const float twoThirds = 0.5f / 0.75f;
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        if (frame == 3) {
            continue;
        }
        for (const Row& row : rows) {
            float s = Evaluate(row.ease, frame == 1 ? third : twoThirds);
            if (frame == 4) {
                s = row.type == LoopType::Yoyo
                        ? Evaluate(row.ease, 1.0f - third)
                        : (row.type == LoopType::Incremental ? 1.0f : 0.0f) + Evaluate(row.ease, third);
            }
            const float expected = row.oneAxis ? 0.0f * (1.0f - s) + 1.0f * s
                                               : runtime::Vector3::LerpUnclamped({}, {1, 1, 1}, s).y;
            EXPECT_EQ(row.target->GetLocalPosition().y, expected)
                << EaseName(row.ease) << " " << LoopTypeName(row.type) << (row.oneAxis ? " axis" : " vector")
                << " after frame " << frame;
        }
    }
}

TEST_F(TweenTest, AnEasingOutsideTheEnumEasesLinearly) {
    runtime::Transform& t = NewTransform();
    tweens.MoveLocalY(t, 1.0f, 1.0f).SetEase(static_cast<Ease>(200));
    tweens.MoveLocalY(NewTransform(), 1.0f, 1.0f).SetEase(Ease::InQuad);  // a run of its own after it
    Step();
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 0.25f);
}

TEST_F(TweenTest, YoyoPlaysTheEasingBackwardsOnTheWayBack) {
    runtime::Transform& t = NewTransform();
    tweens.MoveLocalY(t, 1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Step(5);  // a quarter into the way back: the mirror of three quarters out
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, Evaluate(Ease::OutQuad, 0.75f));
    Step(3);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 0.0f);
}

TEST_F(TweenTest, AnEvenYoyoCountEndsAtTheStart) {
    runtime::Transform& t = NewTransform();
    t.SetLocalPosition({0, 2, 0});
    tweens.MoveLocalY(t, 6.0f, 1.0f).SetLoops(4, LoopType::Yoyo);
    Step(16);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 2.0f);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, OneLongFrameCanCrossSeveralLoops) {
    runtime::Transform& t = NewTransform();
    tweens.MoveLocalY(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    engine.StepFrame(2.5f);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 25.0f);
    engine.StepFrame(2.5f);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 30.0f);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    runtime::Transform& t = NewTransform();
    bool completed = false;
    Tween handle = tweens.MoveLocalY(t, 1.0f, 0.5f)
                       .SetEase(Ease::Linear)
                       .SetLoops(kEndless, LoopType::Incremental)
                       .OnComplete([&] { completed = true; });
    Step(400);  // 100 seconds, 200 loops
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 200.0f);
}

TEST_F(TweenTest, LoopCountsOfZeroAndOnePlayOnceAndBadCountsAreReported) {
    for (int count : {0, 1, -3}) {
        runtime::Transform& t = NewTransform("Leaf");
        tweens.MoveLocalY(t, 1.0f, 1.0f).SetLoops(count, LoopType::Yoyo);
        Step(4);
        EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 1.0f) << count;
        EXPECT_EQ(tweens.RunningCount(), 0u) << count;
    }
    EXPECT_TRUE(
        LogHas("Tweens: SetLoops(-3) on Leaf (Transform): the count must be -1 (endless) or 0 or more"));
    errors.Expect({
        "Tweens: SetLoops(-3) on Leaf (Transform): the count must be -1 (endless) or 0 or more; the tween "
        "plays once",
    });
}

}  // namespace
}  // namespace sorvi::tween::testing
