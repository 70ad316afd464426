/*
 * Shows a tree under different animation settings and reads its transform back after a known time.
 * The fixture prepares the tree while hidden, a test picks the property and amount, and showing
 * the object starts an endless tween. The tweens live in an engine service and do not stop when
 * the tree is hidden, so tests that check values case by case must kill them and put the transform
 * back. Other tests cover the random duration, tweens piled on each other and the order of the
 * position reset.
 */
#include "game/environment/AnimasiPohon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {
namespace {

using D = AnimasiPohon::Data;
using runtime::Vector3;

// A tree at (3, 4, 5), rolled 10 degrees, whose animation is set up while its object is hidden and
// starts when it is shown.
class Tree : public ::testing::Test {
protected:
    Tree() : object(engine.CreateObject("Pohon")) {
        // The object is hidden before the component is added, so no tween starts until the test
        // has chosen its settings and shows the tree.
        object.SetActive(false);
        object.GetTransform().SetPosition({3, 4, 5});
        object.GetTransform().SetEulerAngles({0, 0, 10});
        tree = &object.AddComponent<AnimasiPohon>();
        // With a linear pass of one second, the share of the amount reached equals the time run,
        // which keeps the expected values easy to work out.
        tree->Lama_Animasi = 1.0f;
        tree->PilihanEase = tween::Ease::Linear;
        tree->PilihanLoop = tween::LoopType::Restart;
    }
    void Seconds(float seconds, float frame = 0.25f) {
        // The small margin keeps rounding in the summed time from adding a frame too many. A
        // length that is no multiple of the frame runs on to the next full one: 0.6 s at 0.25
        // takes three frames.
        for (float run = 0.0f; run < seconds - 1e-6f; run += frame) {
            engine.StepFrame(frame);
        }
    }
    runtime::Transform& T() { return object.GetTransform(); }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& object;
    AnimasiPohon* tree = nullptr;
};

TEST_F(Tree, EachPropertyTweensTowardItsValuePlusTheAmount) {
    const struct {
        D kind;
        float amount;
        std::function<Vector3(runtime::Transform&)> read;
        // The reading after 0.5 s of a 1 s pass: the start plus half the amount. PosX with -2 goes
        // from 3 toward 1 and is at 2; RotZ with 40 goes from 10 toward 50 and is at 30.
        Vector3 halfWay;
    } cases[] = {
        {D::ScaleX, 2, [](runtime::Transform& t) { return t.GetLocalScale(); }, {2, 1, 1}},
        {D::ScaleY, 2, [](runtime::Transform& t) { return t.GetLocalScale(); }, {1, 2, 1}},
        {D::ScaleXY, 2, [](runtime::Transform& t) { return t.GetLocalScale(); }, {2, 2, 1}},
        {D::ScaleXZ, 2, [](runtime::Transform& t) { return t.GetLocalScale(); }, {2, 2, 2}},  // as XYZ
        {D::ScaleYZ, 2, [](runtime::Transform& t) { return t.GetLocalScale(); }, {1, 2, 2}},
        {D::ScaleXYZ, 2, [](runtime::Transform& t) { return t.GetLocalScale(); }, {2, 2, 2}},
        {D::PosY, 2, [](runtime::Transform& t) { return t.GetPosition(); }, {3, 5, 5}},
        {D::PosX, -2, [](runtime::Transform& t) { return t.GetPosition(); }, {2, 4, 5}},
        {D::RotZ, 40, [](runtime::Transform& t) { return t.GetEulerAngles(); }, {0, 0, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        tree->PilihanAnimasi = c.kind;
        tree->Animasi_Value = c.amount;
        object.SetActive(true);
        Seconds(0.5f);
        const Vector3 seen = c.read(T());
        EXPECT_NEAR(seen.x, c.halfWay.x, 1e-3f);
        EXPECT_NEAR(seen.y, c.halfWay.y, 1e-3f);
        EXPECT_NEAR(seen.z, c.halfWay.z, 1e-3f);
        // Put the tree back for the next case.
        object.SetActive(false);
        // Hiding alone leaves the tween running, and it would go on writing to the transform
        // during the next case. It must be killed before the values are put back.
        engine.GetService<tween::Tweens>().Kill(T());
        T().SetLocalScale({1, 1, 1});
        T().SetPosition({3, 4, 5});
        T().SetEulerAngles({0, 0, 10});
    }
}

TEST_F(Tree, TheTweenLoopsForEverInTheChosenWayWithTheChosenEasing) {
    const struct {
        tween::LoopType loop;
        tween::Ease ease;
        float seconds;
        // The start is 1 and the amount 2. At 10.25 s ten passes are done and a quarter of the
        // next is run, giving 1.5 for Restart and Yoyo alike. At 11.25 s Yoyo is on its way back,
        // at three quarters, giving 2.5. Incremental adds 2 per pass, so 2.25 passes give 5.5.
        // OutQuad has covered 0.75 of the way at half time, giving 2.5.
        float scaleY;
    } cases[] = {
        {tween::LoopType::Restart, tween::Ease::Linear, 10.25f, 1.5f},
        {tween::LoopType::Yoyo, tween::Ease::Linear, 10.25f, 1.5f},
        {tween::LoopType::Yoyo, tween::Ease::Linear, 11.25f, 2.5f},
        {tween::LoopType::Incremental, tween::Ease::Linear, 2.25f, 1.0f + 2.25f * 2.0f},
        {tween::LoopType::Restart, tween::Ease::OutQuad, 0.5f, 1.0f + 0.75f * 2.0f},
    };
    tree->PilihanAnimasi = D::ScaleY;
    tree->Animasi_Value = 2.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(tween::LoopTypeName(c.loop)) + " " + std::to_string(c.seconds));
        tree->PilihanLoop = c.loop;
        tree->PilihanEase = c.ease;
        object.SetActive(true);
        Seconds(c.seconds);
        EXPECT_NEAR(T().GetLocalScale().y, c.scaleY, 1e-3f);
        object.SetActive(false);
        engine.GetService<tween::Tweens>().Kill(T());
        T().SetLocalScale({1, 1, 1});
    }
}

TEST_F(Tree, ARandomDurationVariesTheLastOneByAThird) {
    tree->RandomValue = true;
    tree->Lama_Animasi = 3.0f;
    // The lowest starts at the upper limit and the highest at the lower one, so that any allowed
    // duration can move them.
    float lowest = 4.0f;
    float highest = 2.0f;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine.GetRandom().Seed(seed);
        // The component writes the duration it drew back into this field, so it must be set to 3
        // again for each seed; otherwise the range would shift from draw to draw and leave 2 to 4.
        tree->Lama_Animasi = 3.0f;
        object.SetActive(true);
        object.SetActive(false);
        EXPECT_GE(tree->Lama_Animasi, 2.0f);
        EXPECT_LE(tree->Lama_Animasi, 4.0f);
        lowest = std::min(lowest, tree->Lama_Animasi);
        highest = std::max(highest, tree->Lama_Animasi);
    }
    // Staying within the limits would also be true of a duration that never changes, so the draws
    // must come near both ends as well.
    EXPECT_LT(lowest, 2.5f);
    EXPECT_GT(highest, 3.5f);

    // Each enabling starts from the value the previous one left.
    tree->Lama_Animasi = 3.0f;
    object.SetActive(true);
    const float first = tree->Lama_Animasi;
    object.SetActive(false);
    object.SetActive(true);
    // The limits hang on the first result, not on 3: if that was 3.9, the second may reach 5.2.
    EXPECT_GE(tree->Lama_Animasi, first * 2.0f / 3.0f);
    EXPECT_LE(tree->Lama_Animasi, first * 4.0f / 3.0f);
}

TEST_F(Tree, EnablingAgainStartsAnotherTweenOnTopAndTheyRunWhileHidden) {
    tree->PilihanAnimasi = D::ScaleY;
    tree->Animasi_Value = 1.0f;
    auto& tweens = engine.GetService<tween::Tweens>();
    object.SetActive(true);
    EXPECT_EQ(tweens.RunningCount(), 1u);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(tweens.RunningCount(), 2u);
    object.SetActive(false);
    Seconds(0.5f);
    // Two tweens now write to the same scale, so only a change is asked for, not an exact height.
    EXPECT_GT(T().GetLocalScale().y, 1.0f) << "hiding the tree does not stop its tweens";
    engine.Destroy(object);
    engine.StepFrame();
    engine.StepFrame();
    EXPECT_EQ(tweens.RunningCount(), 0u) << "they end with the tree";
}

TEST_F(Tree, AResetPositionComesAfterTheTweenIsMade) {
    tree->PilihanAnimasi = D::PosY;
    tree->Animasi_Value = 2.0f;
    tree->ResetPos = true;
    object.SetActive(true);
    EXPECT_EQ(T().GetLocalPosition(), (Vector3{0, 0, 0}));
    // Half of the way from 0 to 6 is 3. Had the reset come before the tween was made, the end
    // would be 0 + 2 and the height here 1.
    Seconds(0.5f);
    // The end was taken from the old height (4 + 2), the start from the reset one (0).
    EXPECT_NEAR(T().GetPosition().y, 3.0f, 1e-4f);
    EXPECT_NEAR(T().GetPosition().x, 0.0f, 1e-6f);
}

TEST_F(Tree, AKindWithoutANameAnimatesNothing) {
    // The cast gives a value that none of the kinds has. It must be reported and start no tween,
    // rather than fall back to some property.
    tree->PilihanAnimasi = static_cast<D>(42);
    object.SetActive(true);
    errors.Expect({"Pohon (AnimasiPohon): PilihanAnimasi 42 names no property; nothing is animated"});
    EXPECT_EQ(engine.GetService<tween::Tweens>().RunningCount(), 0u);
}

}  // namespace
}  // namespace sorvi::game
