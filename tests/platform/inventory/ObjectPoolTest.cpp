/*
 * Tests how the object pool turns templates into active copies, takes them back and hands them out
 * again. The fixture owns an engine with an arrow template and a spawn point, and a component on
 * the template writes its lifecycle hooks to a shared recorder. The tests take copies, give them
 * back and compare the pool's idle and in-use counts with the recorded hooks. That tells a reused
 * copy from a new one, since a reused copy wakes only once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/ErrorLines.h"
#include "common/Recorder.h"
#include "platform/inventory/ObjectPool.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {
namespace {

using Lines = std::vector<std::string>;
using sorvi::testing::Recorder;

// Records its hooks into a recorder that outlives the engine.
class Hooks final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Hooks";
    explicit Hooks(std::shared_ptr<Recorder> recorder) : mRecorder(std::move(recorder)) {}
    void Awake() override { mRecorder->Add("Awake"); }
    void OnEnable() override { mRecorder->Add("OnEnable"); }
    void OnDisable() override { mRecorder->Add("OnDisable"); }

private:
    std::shared_ptr<Recorder> mRecorder;
};

// The declaration order matters: the error lines, the pool and both objects are all obtained from
// the engine, so the engine must be constructed before them.
class Pooling : public ::testing::Test {
protected:
    void SetUp() override {
        // The template's height of 1 and the spawn point's x of 10 differ on purpose: a copy at
        // (10, 1, 0) shows that the local pose was applied under the parent.
        arrow.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        arrow.AddComponent<Hooks>(recorder);
        spawn.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    ObjectPool& pool = engine.GetService<ObjectPool>();
    runtime::GameObject& arrow = engine.CreateTemplate("Arrow");
    runtime::GameObject& spawn = engine.CreateObject("SpawnPoint");
};

TEST_F(Pooling, TakeMakesAnActiveCopyUnderTheParentAtTheTemplatesLocalPose) {
    runtime::GameObject& copy = pool.Take(arrow, &spawn.GetTransform());
    EXPECT_NE(&copy, &arrow);
    EXPECT_EQ(copy.GetName(), "Arrow");
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    EXPECT_EQ(copy.GetTransform().GetParent(), &spawn.GetTransform());
    EXPECT_EQ(copy.GetTransform().GetPosition(), (runtime::Vector3{10.0f, 1.0f, 0.0f}));
    // One Awake and one OnEnable come from the copy alone; adding the component to the template
    // recorded nothing.
    EXPECT_EQ(recorder->lines, (Lines{"Awake", "OnEnable"}));
    EXPECT_EQ(pool.InUseCount(arrow), 1u);
}

TEST_F(Pooling, AGivenBackCopyIsReusedAwakeOnlyOnce) {
    runtime::GameObject& first = pool.Take(arrow, &spawn.GetTransform());
    first.GetTransform().SetParent(nullptr);  // a shot arrow leaves its spawn point
    // Moves the copy far off so that the later check of its local position can only pass if the
    // pool resets the pose.
    first.GetTransform().SetPosition({50.0f, 5.0f, 5.0f});
    ASSERT_TRUE(pool.GiveBack(first));
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_EQ(pool.IdleCount(arrow), 1u);

    runtime::GameObject& again = pool.Take(arrow, &spawn.GetTransform());
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.IsActiveInHierarchy());
    EXPECT_EQ(again.GetTransform().GetParent(), &spawn.GetTransform());
    EXPECT_EQ(again.GetTransform().GetLocalPosition(), (runtime::Vector3{0.0f, 1.0f, 0.0f}));
    // The second Take adds just OnEnable, because the same object is switched on again and not
    // built anew.
    EXPECT_EQ(recorder->lines, (Lines{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
    EXPECT_EQ(pool.IdleCount(arrow), 0u);

    runtime::GameObject& second = pool.Take(arrow);
    EXPECT_NE(&second, &first) << "nothing idle: a new copy";
    // The first copy is still out, so the new one makes two in use.
    EXPECT_EQ(pool.InUseCount(arrow), 2u);
}

TEST_F(Pooling, OnlyCopiesItHandedOutComeBackAndOnlyOnce) {
    runtime::GameObject& stranger = engine.CreateObject("Stranger");
    EXPECT_FALSE(pool.GiveBack(stranger));
    EXPECT_TRUE(stranger.IsActiveSelf());
    EXPECT_TRUE(engine.GetLog().Contains(
        "inventory: Stranger given back to the object pool but the pool did not hand it out"));
    runtime::GameObject& copy = pool.Take(arrow);
    ASSERT_TRUE(pool.GiveBack(copy));
    // The refused second return must leave the idle count at 1; a double entry could hand one
    // object to two takers.
    EXPECT_FALSE(pool.GiveBack(copy));
    EXPECT_TRUE(engine.GetLog().Contains("inventory: Arrow given back to the object pool twice"));
    EXPECT_EQ(pool.IdleCount(arrow), 1u);
    errors.Expect({
        "inventory: Stranger given back to the object pool but the pool did not hand it out",
        "inventory: Arrow given back to the object pool twice",
    });
}

TEST_F(Pooling, DestroyedCopiesAreForgotten) {
    runtime::GameObject& copy = pool.Take(arrow, &spawn.GetTransform());
    pool.GiveBack(copy);
    engine.Destroy(spawn);  // takes the idle copy with it
    // Destruction takes effect at the end of a frame, so the idle count is read only after this
    // step.
    engine.StepFrame();
    EXPECT_EQ(pool.IdleCount(arrow), 0u);
    runtime::GameObject& fresh = pool.Take(arrow);
    EXPECT_TRUE(fresh.IsActiveInHierarchy());
    EXPECT_EQ(recorder->lines.back(), "OnEnable");
}

TEST_F(Pooling, CopiesAreKeptPerTemplate) {
    runtime::GameObject& bolt = engine.CreateTemplate("Bolt");
    runtime::GameObject& a = pool.Take(arrow);
    pool.GiveBack(a);
    // An idle arrow is waiting, yet the bolt template must not receive it.
    runtime::GameObject& b = pool.Take(bolt);
    EXPECT_NE(&b, &a);
    EXPECT_EQ(b.GetName(), "Bolt");
    EXPECT_EQ(pool.IdleCount(arrow), 1u);
}

TEST_F(Pooling, AnInactiveTemplateStillGivesActiveCopies) {
    runtime::GameObject& hidden = engine.CreateTemplate("Hidden");
    hidden.SetActive(false);
    EXPECT_TRUE(pool.Take(hidden).IsActiveInHierarchy());
}

}  // namespace
}  // namespace sorvi::inventory
