/*
 * These tests check the storage behind transforms: slots are handed out by index, stay at a fixed
 * address, and carry a generation that changes when they are freed. The first two use a PoseStore
 * directly, the third goes through an engine's transforms, and the last uses a Transform with no
 * engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/detail/EngineInternals.h"
#include "platform/runtime/detail/PoseStore.h"

namespace sorvi::runtime {
namespace {

using detail::PoseSlot;
using detail::PoseStore;

TEST(PoseStoreTest, SlotsComeInOrderAndTheLowestFreedIsReusedFirst) {
    PoseStore store;
    std::vector<PoseSlot> slots;
    for (int i = 0; i < 1100; ++i) {  // more than two chunks
        slots.push_back(store.Allocate());
        EXPECT_EQ(slots.back().index, static_cast<uint32_t>(i));
    }
    *slots[700].position = {1, 2, 3};
    const Vector3* address = slots[700].position;
    store.Free(slots[900]);
    store.Free(slots[3]);
    store.Free(slots[40]);
    // Size counts slots in use, not the highest index reached: 1100 less the three freed.
    EXPECT_EQ(store.Size(), 1097u);
    // The slots were freed in the order 900, 3, 40 but come back as 3, 40, 900. Only when these
    // gaps are filled does the store go on to 1100.
    EXPECT_EQ(store.Allocate().index, 3u);
    EXPECT_EQ(store.Allocate().index, 40u);
    EXPECT_EQ(store.Allocate().index, 900u);
    EXPECT_EQ(store.Allocate().index, 1100u);
    EXPECT_EQ(slots[700].position, address);  // growing never moves a pose
    EXPECT_FLOAT_EQ(slots[700].position->y, 2.0f);
}

TEST(PoseStoreTest, AReusedSlotHasTheIdentityPoseAndANewGeneration) {
    PoseStore store;
    PoseSlot first = store.Allocate();
    *first.position = {1, 2, 3};
    *first.rotation = Quaternion::Euler(0, 90, 0);
    *first.scale = {2, 2, 2};
    // Copied by value, because Free changes the counter in place and the slot's pointer would then
    // show the new number.
    const uint32_t generation = *first.generation;
    store.Free(first);
    EXPECT_NE(*first.generation, generation);  // a keeper of the old slot sees it was freed
    PoseSlot second = store.Allocate();
    // The identity checks below prove a reset only if this is the same slot, so the test stops
    // otherwise.
    ASSERT_EQ(second.position, first.position);
    // The generation changes on Free and not again on Allocate.
    EXPECT_EQ(*second.generation, *first.generation);
    EXPECT_FLOAT_EQ(second.position->x, 0.0f);
    EXPECT_FLOAT_EQ(second.rotation->w, 1.0f);
    EXPECT_FLOAT_EQ(second.scale->x, 1.0f);
}

TEST(PoseStoreTest, TransformsKeepTheirPosesInTheEnginesStore) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // Taken as a baseline, so the test does not depend on how many poses a new engine already
    // holds.
    const size_t before = engine.GetInternals().poses.Size();
    GameObject& original = engine.CreateObject("Original");
    original.GetTransform().SetLocalPosition({1, 2, 3});
    original.GetTransform().SetLocalScale({4, 4, 4});
    GameObject& copy = engine.Instantiate(original);
    EXPECT_EQ(engine.GetInternals().poses.Size(), before + 2);
    EXPECT_NE(copy.GetTransform().PoseStorage().position, original.GetTransform().PoseStorage().position);
    EXPECT_FLOAT_EQ(copy.GetTransform().GetLocalPosition().z, 3.0f);
    copy.GetTransform().SetLocalPosition({9, 9, 9});
    EXPECT_FLOAT_EQ(original.GetTransform().GetLocalPosition().x, 1.0f);  // copies share nothing

    const uint32_t generation = *original.GetTransform().PoseStorage().generation;
    // The address is saved now because the object is gone after StepFrame, while the counter in
    // the store can still be read.
    const uint32_t* where = original.GetTransform().PoseStorage().generation;
    engine.Destroy(original);
    engine.StepFrame();
    // Two poses were added and one released; the release happens in StepFrame, not in Destroy.
    EXPECT_EQ(engine.GetInternals().poses.Size(), before + 1);
    EXPECT_NE(*where, generation);
    GameObject& next = engine.CreateObject("Next");  // takes the freed slot, fresh
    EXPECT_EQ(next.GetTransform().PoseStorage().generation, where);
    EXPECT_FLOAT_EQ(next.GetTransform().GetLocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(next.GetTransform().GetLocalScale().x, 1.0f);
}

TEST(PoseStoreTest, ATransformOutsideAnEngineKeepsItsOwnPose) {
    Transform probe;
    probe.SetLocalPosition({1, 2, 3});
    probe.SetLocalRotation(Quaternion(0, 0, 0, 2));  // normalized on the way in
    EXPECT_FLOAT_EQ(probe.GetLocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(probe.GetLocalRotation().w, 1.0f);
    EXPECT_FLOAT_EQ(probe.GetLocalScale().z, 1.0f);
}

}  // namespace
}  // namespace sorvi::runtime
