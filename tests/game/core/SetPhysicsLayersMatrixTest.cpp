/*
 * Drops a ball onto a floor for several layer pairs and judges by the ball's final height whether
 * the two collided. SetPhysicsLayersMatrix turns off collisions of layer 2 with itself, and the
 * cases around it show that other pairs keep colliding. The scene is put together as JSON from the
 * case, run for a fixed time and then measured. A separate test adds the component in code and
 * shows that the setting stays in the physics world after its object is gone.
 */
#include "game/core/SetPhysicsLayersMatrix.h"

#include <gtest/gtest.h>

#include <string>

#include "app/PackageRegistrations.h"
#include "common/CaseName.h"
#include "common/DataSceneTest.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

struct LayerCase {
    const char* name;
    bool setting;  // the scene holds SetPhysicsLayersMatrix
    int ball;      // the falling ball's layer
    int floor;     // the floor's layer
    bool passes;   // the ball falls through the floor
};

class LayerMatrixTest : public sorvi::testing::DataSceneTest,
                        public ::testing::WithParamInterface<LayerCase> {
protected:
    // Runs before Load, which needs the class names used in the scene text.
    LayerMatrixTest() { app::RegisterPackageWithNeeds(registry, "game_core"); }
};

// A ball dropped from 2 m onto a floor whose top is at 0.5 m.
TEST_P(LayerMatrixTest, TwoLayerTwoBodiesPassThroughEachOtherAndEverythingElseCollides) {
    const LayerCase& c = GetParam();
    // The fragment carries its own trailing comma, so the array stays valid JSON with it and
    // without it.
    const std::string setting =
        c.setting ? R"({"name": "Physics", "components": [{"class": "SetPhysicsLayersMatrix"}]}, )" : "";
    ASSERT_TRUE(Load("[" + setting + R"({"name": "Floor", "layer": )" + std::to_string(c.floor) +
                     R"(, "components": [{"class": "BoxCollider", "size": [10, 1, 10]}]},
        {"name": "Ball", "layer": )" +
                     std::to_string(c.ball) +
                     R"(, "transform": {"position": [0, 2, 0]}, "components": [{"class": "Rigidbody"},
         {"class": "SphereCollider", "radius": 0.5}]}])"))
        << ::testing::PrintToString(problems.Lines());
    // Long enough for both endings: under ordinary earth gravity 1.5 s of free fall covers about
    // 11 m, far more than the way to the floor.
    engine.RunSeconds(1.5f);
    const float y = Object("Ball").GetTransform().GetPosition().y;
    if (c.passes) {
        // The floor is 1 m thick around y = 0, so its underside is at -0.5. A ball of radius 0.5
        // with its centre below -1 has left it completely.
        EXPECT_LT(y, -1.0f);
    } else {
        // The floor's top at 0.5 plus the radius 0.5 puts the resting centre at 1.0; the tolerance
        // leaves room for the solver.
        EXPECT_NEAR(y, 1.0f, 0.05f) << "resting on the floor";
    }
    // The flag follows the setting alone, whichever layers the two bodies are on.
    EXPECT_EQ(engine.GetService<physics::PhysicsWorld>().GetIgnoreLayerCollision(2, 2), c.setting);
}

// The last case repeats the first without the component, which proves that the component causes
// the fall. The names contain spaces, so they go through CaseName before gtest sees them.
INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixTest,
                         ::testing::Values(LayerCase{"both on layer 2", true, 2, 2, true},
                                           LayerCase{"a layer 2 ball on a layer 0 floor", true, 2, 0, false},
                                           LayerCase{"a layer 0 ball on a layer 2 floor", true, 0, 2, false},
                                           LayerCase{"both on layer 0", true, 0, 0, false},
                                           LayerCase{"both on layer 3", true, 3, 3, false},
                                           LayerCase{"both on layer 2 without the setting", false, 2, 2,
                                                     false}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                             return sorvi::testing::CaseName(info.param.name);
                         });

TEST(SetPhysicsLayersMatrix, TheSettingOutlivesItsObject) {
    runtime::Engine engine;
    runtime::GameObject& object = engine.CreateObject("Physics");
    object.AddComponent<SetPhysicsLayersMatrix>();
    // No frame runs between adding the component and destroying its object, so the setting cannot
    // depend on a later update.
    engine.Destroy(object);
    engine.StepFrame();
    const auto& world = engine.GetService<physics::PhysicsWorld>();
    EXPECT_TRUE(world.GetIgnoreLayerCollision(2, 2));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(2, 0)) << "nothing else is changed";
}

}  // namespace
}  // namespace sorvi::game
