// World poses are cached and refreshed only after a move: every way a pose can change must reach the
// caches of the transforms under it. Each check compares the cached answer with the chain composed
// afresh from the local poses, bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/ComposedPose.h"
#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/detail/PoseStore.h"

namespace sorvi::runtime {
namespace {

using sorvi::testing::ExpectFreshWorldPose;

// Three transforms form a chain, root over middle over leaf, with `other` standing apart. The
// middle is turned and stretched unevenly on purpose: the leaf's world pose then depends on its
// ancestors' position, rotation and scale together, so a stale part of a cache shows up as a wrong
// value.
class WorldPoseCacheTest : public ::testing::Test {
protected:
    WorldPoseCacheTest() {
        root.SetPosition({1, 2, 3});
        middle.SetLocalPosition({0, 0, 2});
        middle.SetLocalEulerAngles({0, 30, 0});
        middle.SetLocalScale({2, 1, 1});
        leaf.SetLocalPosition({1, 1, 0});
        leaf.SetLocalEulerAngles({10, 0, 0});
        ReadAll();  // every cache filled
    }
    // The results are thrown away because the reads are made only to fill the caches. A test that
    // started with empty caches would compose its first answer afresh and could not notice a move
    // that failed to reach them.
    void ReadAll() {
        for (Transform* t : {&root, &middle, &leaf, &other}) {
            (void)t->GetPosition();
            (void)t->GetRotation();
            (void)t->GetLossyScale();
        }
    }

    // Members are initialised in declaration order, so the engine must come first: the log and the
    // transforms below all belong to it. Destruction runs in reverse, which lets `errors` go while
    // the log still exists.
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // The next two members take the address of the transform before them as parent, so root,
    // middle and leaf have to stay in this order.
    Transform& root = engine.CreateObject("Root").GetTransform();
    Transform& middle = engine.CreateObject("Middle", &root).GetTransform();
    Transform& leaf = engine.CreateObject("Leaf", &middle).GetTransform();
    // Has no parent and no children. It serves as the second parent in the reparenting moves and
    // as the unrelated transform in the store test.
    Transform& other = engine.CreateObject("Other").GetTransform();
};

// One way to change a pose. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. `apply` runs twice per test and has to change
// something both times, so it works from the current pose or switches between two parents instead
// of setting a fixed value.
struct Move {
    const char* name;
    std::function<void(Transform& root, Transform& middle, Transform& other)> apply;
};

// The fixture already derives from `::testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class EveryMove : public WorldPoseCacheTest, public ::testing::WithParamInterface<Move> {};

// Each move of the root or the middle is seen by the leaf two levels down, whichever was read last,
// and moves the leaf's pose version on (what systems keeping transforms in step compare).
TEST_P(EveryMove, ReachesTheWorldPoseOfEverythingUnder) {
    uint32_t seen = leaf.PoseVersion();
    GetParam().apply(root, middle, other);
    // The version is checked before the leaf's pose is read again, so the check does not lean on
    // that read having refreshed anything. Only a difference counts, not by how much the version
    // grew.
    EXPECT_NE(leaf.PoseVersion(), seen) << GetParam().name;
    // The leaf is read before the middle, so its refresh cannot rely on the test having brought
    // the middle up to date first.
    ExpectFreshWorldPose(leaf, GetParam().name);
    ExpectFreshWorldPose(middle, GetParam().name);
    // A second move after the caches were refilled is seen as well.
    seen = leaf.PoseVersion();
    // The same move works from the new state: `root_SetLocalPosition` takes x from 1 to 2 and now
    // to 3, and the reparenting moves go back to the parent they left.
    GetParam().apply(root, middle, other);
    EXPECT_NE(leaf.PoseVersion(), seen) << GetParam().name << ", again";
    ExpectFreshWorldPose(leaf, std::string(GetParam().name) + ", again");
}

// The fixture is built anew for each entry, so moves never add up from one entry to the next. The
// lambdas leave the parameters they do not use unnamed.
INSTANTIATE_TEST_SUITE_P(WorldPoseCache, EveryMove,
                         ::testing::Values(Move{"root_SetLocalPosition",
                                                [](Transform& r, Transform&, Transform&) {
                                                    r.SetLocalPosition(r.GetLocalPosition() +
                                                                       Vector3{1, 0, 0});
                                                }},
                                           Move{"root_SetPosition",
                                                [](Transform& r, Transform&, Transform&) {
                                                    r.SetPosition(r.GetPosition() + Vector3{0, 1, 0});
                                                }},
                                           Move{"root_Translate",
                                                [](Transform& r, Transform&, Transform&) {
                                                    r.Translate({0, 0, 1});
                                                }},
                                           Move{"root_SetLocalRotation",
                                                [](Transform& r, Transform&, Transform&) {
                                                    // The turn is multiplied onto the current rotation,
                                                    // so the second call turns the root further instead
                                                    // of setting the same rotation again.
                                                    r.SetLocalRotation(r.GetLocalRotation() *
                                                                       Quaternion::Euler({0, 20, 0}));
                                                }},
                                           Move{"root_SetRotation",
                                                [](Transform& r, Transform&, Transform&) {
                                                    r.SetRotation(r.GetRotation() *
                                                                  Quaternion::Euler({15, 0, 0}));
                                                }},
                                           Move{"root_SetEulerAngles",
                                                [](Transform& r, Transform&, Transform&) {
                                                    r.SetEulerAngles(r.GetEulerAngles() + Vector3{0, 0, 25});
                                                }},
                                           Move{"root_SetLocalEulerAngles",
                                                [](Transform& r, Transform&, Transform&) {
                                                    r.SetLocalEulerAngles(r.GetLocalEulerAngles() +
                                                                          Vector3{0, 5, 0});
                                                }},
                                           Move{"root_Rotate",
                                                [](Transform& r, Transform&, Transform&) {
                                                    r.Rotate({0, 45, 0});
                                                }},
                                           Move{"root_LookAt",
                                                [](Transform& r, Transform&, Transform&) {
                                                    // The target is taken from the root's own right
                                                    // side, 0.5 higher along y. It therefore shifts once
                                                    // the root has turned, and the second call turns it
                                                    // again; a fixed point would leave it facing the
                                                    // same way.
                                                    r.LookAt(r.GetPosition() + r.Right() +
                                                             Vector3{0, 0.5f, 0});
                                                }},
                                           Move{
                                               "root_SetLocalScale",
                                               [](Transform& r, Transform&, Transform&) {
                                                   r.SetLocalScale(r.GetLocalScale() * 1.5f);
                                               }},
                                           Move{"middle_SetLocalPosition",
                                                [](Transform&, Transform& m, Transform&) {
                                                    // The change starts halfway down the chain: local y
                                                    // goes from 0 to 2 to 4 while the root stays still,
                                                    // so the leaf has to notice a move of its direct
                                                    // parent alone.
                                                    m.SetLocalPosition(m.GetLocalPosition() +
                                                                       Vector3{0, 2, 0});
                                                }},
                                           Move{
                                               "middle_SetRotation",
                                               [](Transform&, Transform& m, Transform&) {
                                                   m.SetRotation(m.GetRotation() *
                                                                 Quaternion::Euler({0, 0, 30}));
                                               }},
                                           Move{"middle_reparented_keeping_world",
                                                [](Transform& r, Transform& m, Transform& o) {
                                                    // The first call hangs the middle under `other`, the
                                                    // second puts it back under the root. Although the
                                                    // world pose is meant to be kept, the leaf's version
                                                    // must still move on.
                                                    m.SetParent(m.GetParent() == &r ? &o : &r, true);
                                                }},
                                           Move{"middle_reparented_keeping_local",
                                                [](Transform& r, Transform& m, Transform& o) {
                                                    // Here the local values are kept, so the world pose
                                                    // follows the parent: local (0, 0, 2) under the root
                                                    // at (1, 2, 3) is (1, 2, 5), and changes when the
                                                    // parent is swapped.
                                                    m.SetParent(m.GetParent() == &r ? &o : &r, false);
                                                }},
                                           Move{"middle_to_the_root_and_back",
                                                [](Transform& r, Transform& m, Transform&) {
                                                    // With a null parent the middle becomes the top of
                                                    // its own chain, and its world pose is its local
                                                    // pose. The second call hangs it under the root
                                                    // again.
                                                    m.SetParent(m.GetParent() == nullptr ? &r : nullptr,
                                                                false);
                                                }},
                                           Move{
                                               "new_parent_moved",
                                               [](Transform&, Transform& m, Transform& o) {
                                                   // Only the first call reparents. In the second,
                                                   // moving `other` is the sole change, so it must
                                                   // reach the leaf through the link made earlier.
                                                   if (m.GetParent() != &o) {
                                                       m.SetParent(&o, false);
                                                   }
                                                   o.SetPosition(o.GetPosition() + Vector3{3, 0, 0});
                                               }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Systems that write poses straight into the store (tweens) note the write; the next read anywhere
// brings the caches under the written transform up to date.
TEST_F(WorldPoseCacheTest, AWriteNotedInTheStoreReachesTheChildren) {
    detail::PoseStore& store = engine.GetPoseStore();
    // The slot is const, but its pointers lead to writable poses. Writing through them bypasses
    // the setters, so nothing under the transform learns of the change until its index is noted.
    const detail::PoseSlot& rootPose = root.PoseStorage();
    const uint32_t seen = leaf.PoseVersion();
    rootPose.position->y += 4.0f;
    store.NoteWrite(rootPose.index);
    // The leaf was not written itself, and its version is compared before any world pose is read,
    // so the pending note is applied by hand first.
    Transform::ApplyPendingWrites(store);  // as the next read would
    EXPECT_NE(leaf.PoseVersion(), seen);
    ExpectFreshWorldPose(leaf, "root position written");

    // A write to a transform without parent or children needs no note to reach anything else, but
    // its own version moves on.
    const uint32_t otherSeen = other.PoseVersion();
    other.PoseStorage().position->x += 1.0f;
    // No pending writes are applied before the next check: for the transform that was written, the
    // note alone has to be enough.
    store.NoteWrite(other.PoseStorage().index);
    EXPECT_NE(other.PoseVersion(), otherSeen);

    // From here on nothing applies the notes by hand, so the reads inside `ExpectFreshWorldPose`
    // have to pick them up.
    const detail::PoseSlot& middlePose = middle.PoseStorage();
    *middlePose.rotation = Quaternion::Euler({0, 90, 0});
    store.NoteWrite(middlePose.index);
    ExpectFreshWorldPose(leaf, "middle rotation written");

    *leaf.PoseStorage().scale = {3, 3, 3};
    // The noted transform is also the one being read, so its own cached scale must be refreshed,
    // not just those of transforms beneath it.
    store.NoteWrite(leaf.PoseStorage().index);
    ExpectFreshWorldPose(leaf, "leaf scale written");
}

// A note left for a transform that is destroyed before the next read, or for a pose kept outside any
// store, is dropped.
TEST_F(WorldPoseCacheTest, NotesOfDestroyedOrStorelessPosesAreDropped) {
    detail::PoseStore& store = engine.GetPoseStore();
    // The note is left pending while its transform goes away. After the destroy below, the
    // fixture's `leaf` reference must not be used again.
    store.NoteWrite(leaf.PoseStorage().index);
    engine.Destroy(leaf.GetGameObject());
    engine.StepFrame();
    // If the slot is reused, the old note names a live transform that was never written. Placing
    // it under the middle gives it a real chain to compose.
    Transform& fresh = engine.CreateObject("Fresh", &middle).GetTransform();  // may reuse the slot
    store.NoteWrite(detail::PoseSlot::kNoSlot);
    // Created directly and not through the engine, so its index does not belong to a slot of this
    // store.
    Transform probe;
    store.NoteWrite(probe.PoseStorage().index);
    ExpectFreshWorldPose(fresh, "fresh child");
    // Checked after the read above, since reading is what works through the notes; a dropped note
    // must not stay pending.
    EXPECT_FALSE(store.HasNotedWrites());
}

// The copy is made while the caches of the original are full, so a cache or parent link carried
// over from the original would show as a wrong pose.
TEST_F(WorldPoseCacheTest, ACopyOfATreeComposesFromItsOwnPoses) {
    GameObject& copy = engine.Instantiate(root.GetGameObject());
    // The path starts below the copied root, so it does not include the root's own name.
    Transform& copyLeaf = *copy.GetTransform().Find("Middle/Leaf");
    ExpectFreshWorldPose(copyLeaf, "copied leaf");
    copy.GetTransform().SetPosition({-5, 0, 0});
    ExpectFreshWorldPose(copyLeaf, "copied leaf after its root moved");
    // Only the copy was moved, so the original leaf must still match its own chain; poses shared
    // between the two trees would show here.
    ExpectFreshWorldPose(leaf, "original leaf");
}

}  // namespace
}  // namespace sorvi::runtime
