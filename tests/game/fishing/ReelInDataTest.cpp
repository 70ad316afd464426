/*
 * Loads a reel-in panel from scene JSON and plays one losing game on it, checking that the speed
 * rows and the references between panel, marker and slider arrive as real values and component
 * pointers. The scene has no ReelInHost, so the game's end shows up as an error line rather than a
 * call.
 */
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <vector>

#include "app/PackageRegistrations.h"
#include "game/fishing/KailPancing.h"
#include "game/fishing/SistemPancingTest.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Slider.h"

namespace sorvi::game {
namespace {

class ReelInDataTest : public sorvi::testing::DataSceneTest {
protected:
    ReelInDataTest() { app::RegisterPackageWithNeeds(registry, "game_fishing"); }
};

// The panel starts inactive so that loading does not start the game. PaddleTarget sits 3 units to
// the side of Kail, which keeps the marker off target and the bar falling.
const char* kScene = R"([
  {"name": "Panel", "active": false, "components": [{"class": "SistemPancingTest",
     "SpeedIkan": [[0.5, 0.5], [1, 2]], "ObjSpaceIkan": {"object": "Panel/PaddleTarget"},
     "Obj_Kail": {"object": "Panel/Kail", "component": "Rigidbody2D"}, "KailTarik": 30,
     "ValueMancingTambah": 0.01, "ValueMancingKurang": 0.05,
     "SliderMancing": {"object": "Panel/Bar", "component": "Slider"}}],
   "children": [
     {"name": "PaddleTarget", "transform": {"position": [3, 0, 0]},
      "components": [{"class": "BoxCollider2D", "isTrigger": true}]},
     {"name": "Kail", "components": [{"class": "Rigidbody2D", "gravityScale": 0},
       {"class": "BoxCollider2D", "size": [0.1, 0.1]},
       {"class": "KailPancing", "Pancing": {"object": "Panel", "component": "SistemPancingTest"}}]},
     {"name": "Bar", "components": [{"class": "Slider"}]}]}
])";

TEST_F(ReelInDataTest, APanelFromDataPlaysAGame) {
    ASSERT_TRUE(Load(kScene)) << ::testing::PrintToString(problems.Lines());
    runtime::GameObject& panel = Object("Panel");
    auto& game = *panel.GetComponent<SistemPancingTest>();
    EXPECT_EQ(game.SpeedIkan, (std::vector<runtime::Vector2>{{0.5f, 0.5f}, {1.0f, 2.0f}}));
    EXPECT_EQ(Object("Panel/Kail").GetComponent<KailPancing>()->Pancing.Get(), &game);
    EXPECT_EQ(game.Obj_Kail.Get(), Object("Panel/Kail").GetComponent<physics::Rigidbody2D>());

    // Set before the panel is shown, because showing it starts the game. Level 1 selects the
    // second of the two SpeedIkan rows.
    SistemPancingTest::LevelIkan.ValueIn(engine) = 1;
    panel.SetActive(true);
    // 0.3 / 0.05 = 6 losing frames empty the bar; the seventh leaves a frame to spare.
    engine.RunFrames(7);  // off target, 0.05 a frame from 0.3
    EXPECT_FALSE(game.AktifMancing);
    EXPECT_EQ(Object("Panel/Bar").GetComponent<render::Slider>()->GetValue(), 0.0f);
    errors.Expect({"Panel (SistemPancingTest): the end of the game ignored: no ReelInHost is published"});
}

}  // namespace
}  // namespace sorvi::game
