#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EquipmentFixture.h"
#include "game/ads/SorviDevAdsManager.h"
#include "game/environment/LightingManager.h"
#include "game/interface/loadingsystem.h"
#include "platform/runtime/SceneManager.h"

namespace sorvi::game {
namespace {

// The weapon controller's defeat sequence, in a program whose build list has the loading screen.
class DefeatTest : public testing::EquipmentTest {
protected:
    DefeatTest() {
        engine.GetScenes().SetBuildList({{"Map1", nullptr}, {"loading", [this](runtime::Scene&) {
                                                                 engine.CreateObject("LoadingScreen");
                                                             }}});
    }

    void AddAdvertManager() { engine.CreateObject("Ads").AddComponent<SorviDevAdsManager>(); }
    size_t Interstitials() {
        const auto& lines = engine.GetLog().Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const runtime::LogLine& l) {
            return l.text == "Advert: interstitial shown";
        }));
    }
    std::string ActiveScene() { return engine.GetScenes().GetActiveScene().GetName(); }
};

TEST_F(DefeatTest, ThePanelShowsForTwoSecondsThenTheLoadingScreenTakesThePlayerToTheOverworld) {
    AddAdvertManager();
    loadingsystem::IDScene = 5;  // a target set by some earlier button
    Begin();
    const std::string scene = ActiveScene();
    weapon->FungsiRestart();
    EXPECT_TRUE(defeat->IsActiveSelf());
    Run(1.95f);
    EXPECT_EQ(ActiveScene(), scene);
    EXPECT_FALSE(CharacterStatsSorviDev::IsiDarah.Value());
    EXPECT_EQ(Interstitials(), 0u);
    StepUntil([&] { return Interstitials() > 0; }, 0.1f);
    EXPECT_TRUE(CharacterStatsSorviDev::IsiDarah.Value());
    EXPECT_TRUE(LightingManager::ResetWaktu.Value());
    EXPECT_EQ(loadingsystem::IDScene.Value(), 2);
    engine.StepFrame();
    EXPECT_EQ(ActiveScene(), "loading");
    EXPECT_NE(engine.Find("LoadingScreen"), nullptr);
    errors.ExpectNone();
}

// Each call starts a sequence of its own. Two in the same frame both load and both ask for an advert;
// a later one ends unfinished with the controller's scene, which the first one's load replaces.
TEST_F(DefeatTest, EveryDefeatStartsASequenceOfItsOwn) {
    AddAdvertManager();
    Begin();
    weapon->FungsiRestart();
    weapon->FungsiRestart();
    Run(0.5f);
    weapon->FungsiRestart();
    Run(1.55f);
    EXPECT_EQ(Interstitials(), 2u);
    EXPECT_EQ(ActiveScene(), "loading");
    Run(0.5f);
    EXPECT_EQ(Interstitials(), 2u);
}

TEST_F(DefeatTest, WithoutAnAdvertManagerOrPanelThePlayerStillGoesBack) {
    weapon->Ui_Kalah = runtime::Ref<runtime::GameObject>();
    Begin();
    errors.Expect({"Player/Weapons (SistemWeapon): Ui_Kalah is not set"});
    weapon->FungsiRestart();
    Run(2.05f);
    errors.Expect(
        {"Player/Weapons (SistemWeapon): FungsiPindahAjah cannot show the defeat panel: Ui_Kalah is not set",
         "Player/Weapons (SistemWeapon): FungsiPindahAjah's advert ignored: no SorviDevAdsManager is "
         "published"});
    EXPECT_EQ(ActiveScene(), "loading");
    EXPECT_TRUE(CharacterStatsSorviDev::IsiDarah.Value());
}

}  // namespace
}  // namespace sorvi::game
