#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FishingFixture.h"
#include "common/CaseName.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace sorvi::game::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(FishingTest, BeforeTheFirstFrameTheToolCheckArrangesTheButtonsOfTheToolInHand) {
    Begin();
    EXPECT_EQ(Buttons(), "10100") << "rod in hand: cast shown, attack hidden, the rest as the scene had";
    EXPECT_EQ(MainInterface(), "11");
    EXPECT_FALSE(hook->IsActiveSelf());
    EXPECT_FALSE(fishing->LemparPancingAktif);
    EXPECT_EQ(Object("Mancing").GetComponent<render::LineRenderer>()->GetPositionCount(), 2);
    EXPECT_FALSE(Object("Mancing").GetComponent<render::LineRenderer>()->IsEnabled());

    KondisiAlatSaatIni::instance.Value()->NamaAlat = "Panah";
    fishing->CheckAlatPancing();
    EXPECT_EQ(Buttons(), "01000") << "another tool: only the attack button";
}

// A cast needs 5 stamina and costs 5; below that it is a warning line and nothing changes.
TEST_F(FishingTest, ACastNeedsFiveStamina) {
    Begin();
    motor->currentStamina = 4.9f;
    fishing->LemparPancing();
    EXPECT_EQ(LogLines().back(), "Warning : Stamina Mancing Tidak Cukup");
    EXPECT_FLOAT_EQ(motor->currentStamina, 4.9f);
    EXPECT_EQ(Buttons(), "10100");
    EXPECT_EQ(MainInterface(), "11");
    EXPECT_FALSE(fishing->LemparPancingAktif);

    motor->currentStamina = 5.0f;
    fishing->IkanKena = true;
    fishing->LemparPancing();
    EXPECT_FLOAT_EQ(motor->currentStamina, 0.0f);
    EXPECT_EQ(Buttons(), "00110") << "cast hidden, strike shown";
    EXPECT_EQ(MainInterface(), "00");
    EXPECT_TRUE(fishing->LemparPancingAktif);
    EXPECT_FALSE(fishing->IkanKena);
}

// The release plays the cast clip, shows the hook 0.35 s later, and 0.01 s after that the two forces
// throw it from the rod tip into the pond, where its first contact splashes and freezes it.
TEST_F(FishingTest, TheHookFliesUnderPhysicsAndItsFirstWaterContactStartsTheBiteLoop) {
    Begin();
    fishing->LemparPancing();
    fishing->LemparKaliNya();
    EXPECT_EQ(Clips(), (Lines{"c4"}));
    EXPECT_EQ(hook->GetTransform().GetParent(), nullptr) << "detached, keeping its world position";
    EXPECT_EQ(hook->GetTransform().GetPosition(), (runtime::Vector3{0, 1.5f, 1}));
    engine.RunSeconds(0.3f);
    EXPECT_FALSE(hook->IsActiveSelf());
    engine.RunSeconds(0.06f);
    EXPECT_TRUE(hook->IsActiveSelf());
    EXPECT_TRUE(Object("Mancing").GetComponent<render::LineRenderer>()->IsEnabled());
    ASSERT_TRUE(RunUntil([&] { return Hook().SentuhObject; }, 5.0f));
    const runtime::Vector3 landed = hook->GetTransform().GetPosition();
    EXPECT_GT(landed.z, 4.0f) << "the forward force carried it over the ground into the pond";
    EXPECT_NEAR(landed.y, 0.0f, 0.2f) << "at the surface";
    EXPECT_EQ(Clips(), (Lines{"c4", "c5"}));
    EXPECT_EQ(HookBody().constraints, physics::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(fishing->RunningRoutineCount(), 1u) << "the bite loop";
    // The line follows its ends while it is out.
    const auto& line = *Object("Mancing").GetComponent<render::LineRenderer>();
    engine.StepFrame();
    EXPECT_EQ(line.GetPosition(0), (runtime::Vector3{0, 1.5f, 1}));
    EXPECT_EQ(line.GetPosition(1), hook->GetTransform().GetPosition());

    // A second contact in the same cast is ignored: no second loop, no pull-back, no splash.
    physics::Collision again;
    again.gameObject = &Object("Tanah");
    Hook().OnCollisionEnter(again);
    again.gameObject = &Object("Kolam");
    Hook().OnCollisionEnter(again);
    EXPECT_EQ(Clips(), (Lines{"c4", "c5"}));
    EXPECT_FALSE(Logged("Berhasil Angkat Pancing"));
    EXPECT_EQ(fishing->RunningRoutineCount(), 1u);

    // The next showing of the hook re-arms it.
    hook->SetActive(false);
    hook->SetActive(true);
    EXPECT_FALSE(Hook().SentuhObject);
}

TEST_F(FishingTest, AHookThatLandsOutsideTheWaterIsPulledBackAtOnce) {
    Begin();
    fishing->JauhLempar = 100.0f;  // short: onto the ground before the pond
    fishing->LemparPancing();
    fishing->LemparKaliNya();
    ASSERT_TRUE(RunUntil([&] { return Hook().SentuhObject; }, 5.0f));
    EXPECT_LT(hook->GetTransform().GetPosition().z, 3.5f);
    EXPECT_EQ(LogLines().back(), "Berhasil Angkat Pancing");
    EXPECT_EQ(Clips(), (Lines{"c4"})) << "no splash";
    EXPECT_EQ(HookBody().constraints, physics::RigidbodyConstraints::None) << "freed for the pull-back";
    EXPECT_EQ(fishing->RunningRoutineCount(), 0u) << "no bite loop";
    const float z = hook->GetTransform().GetPosition().z;
    engine.RunSeconds(0.2f);
    EXPECT_LT(hook->GetTransform().GetPosition().z, z) << "flying back towards the player";
    EXPECT_GT(hook->GetTransform().GetPosition().y, 0.1f);
}

// The window opens after the queued wait and stays open for the queued length; a strike in its first
// or last frame is a hit, one just before or just after it a miss.
struct StrikeCase {
    const char* name;
    float wait;
    float window;
    int framesAfterOpening;  // -1: the frame before the window opens
    bool hit;
};

class StrikeTimingTest : public FishingTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTimingTest, StrikesCountOnlyInsideTheBiteWindow) {
    const StrikeCase& c = GetParam();
    Begin();
    CastIntoWater(c.wait, c.window);
    if (c.framesAfterOpening < 0) {
        // One of the last two frames of the wait.
        const float landed = engine.GetTime().Now();
        ASSERT_TRUE(RunUntil([&] { return engine.GetTime().Now() - landed >= c.wait - 1.5f / 60.0f; }));
        ASSERT_FALSE(fishing->IkanKena);
    } else {
        RunToBite();
        EXPECT_TRUE(Shown("Canvas/Indikator"));
        EXPECT_EQ(LogLines().back(), "Ikan Kena");
        for (int i = 0; i < c.framesAfterOpening; ++i) {
            engine.StepFrame();
        }
    }
    fishing->CobaStrikeIkan();
    EXPECT_EQ(Logged("Dapat Ikan"), c.hit);
    EXPECT_EQ(Logged("Ikan Lepas"), !c.hit);
    EXPECT_FALSE(Shown("Canvas/Strike"));
    EXPECT_FALSE(Shown("Canvas/Indikator"));
    if (c.hit) {
        EXPECT_EQ(fishing->Namaitem, "Ikan Mas");
        EXPECT_FALSE(Logged("Berhasil Angkat Pancing")) << "the landing waits 0.5 s";
    } else {
        EXPECT_EQ(LogLines().back(), "Berhasil Angkat Pancing");
        EXPECT_EQ(fishing->RunningRoutineCount(), 0u);
        EXPECT_EQ(Clips(), (Lines{"c4", "c5"})) << "a miss plays nothing";
    }
}

// Frames of 1/60 s: a window of 0.5 s is open for 30 frames after the one that opened it.
INSTANTIATE_TEST_SUITE_P(Window, StrikeTimingTest,
                         ::testing::Values(StrikeCase{"BeforeTheWindow", 5.0f, 0.5f, -1, false},
                                           StrikeCase{"FirstFrame", 5.0f, 0.5f, 0, true},
                                           StrikeCase{"LastFrame", 5.0f, 0.5f, 29, true},
                                           StrikeCase{"JustAfter", 5.0f, 0.5f, 30, false},
                                           StrikeCase{"LongWaitLastFrame", 15.0f, 1.0f, 59, true},
                                           StrikeCase{"LongWaitJustAfter", 15.0f, 1.0f, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishingTest, AfterAWindowClosesTheLoopWaitsAgain) {
    Begin();
    CastIntoWater(5.0f, 0.5f);
    engine.GetRandom().QueueDraw(15.0f);
    engine.GetRandom().QueueDraw(0.5f);
    RunToBite();
    const float first = engine.GetTime().Now();
    ASSERT_TRUE(RunUntil([&] { return !fishing->IkanKena; }));
    EXPECT_NEAR(engine.GetTime().Now() - first, 0.5f, 1.5f / 60.0f);
    EXPECT_FALSE(Shown("Canvas/Indikator"));
    RunToBite();
    EXPECT_NEAR(engine.GetTime().Now() - first, 15.5f, 2.0f / 60.0f);
}

TEST_F(FishingTest, ALevelZeroCatchLandsHalfASecondAfterTheStrike) {
    Begin();
    CastIntoWater();
    RunToBite();
    fishing->CobaStrikeIkan();
    const float struck = engine.GetTime().Now();
    ASSERT_TRUE(RunUntil([&] { return Logged("Angkat Pancing"); }, 2.0f));
    EXPECT_NEAR(engine.GetTime().Now() - struck, 0.5f, 1.5f / 60.0f);
    const Lines all = LogLines();
    const Lines expected = {"Dapat ikan :Ikan Mas",
                            "-1",
                            "Data yang di dapat : ikanmas",
                            "Berhasil dapat ikan",
                            "Berhasil Dapat Ikan",
                            "Berhasil Angkat Pancing",
                            "Angkat Pancing"};
    EXPECT_EQ(Lines(all.end() - 7, all.end()), expected);
    EXPECT_EQ(SistemPancingTest::LevelIkan.Value(), -1);
    EXPECT_EQ(CountOf("Ikan Mas"), 1);
    EXPECT_EQ(messages, (Lines{"item:ikanmas", "item:ikan"}));
    EXPECT_FALSE(Shown("Gui_Mancing"));
    EXPECT_TRUE(Shown("Canvas/Popup"));
    EXPECT_EQ(fishing->GambarItem, "icons/ikan-mas");
    EXPECT_EQ(Object("Canvas/Popup/Gambar").GetComponent<render::Image>()->sprite, "icons/ikan-mas");
    EXPECT_EQ(Object("Canvas/Popup/Nama").GetComponent<render::Text>()->text, "Ikan Mas");
    EXPECT_EQ(HookBody().constraints, physics::RigidbodyConstraints::None) << "pulled back at once";
}

TEST_F(FishingTest, ALevelThreeCatchStartsTheReelInGameOneSecondAfterTheStrike) {
    Begin();
    fishing->IDPancing = 1;
    CastIntoWater();
    RunToBite();
    fishing->CobaStrikeIkan();
    const float struck = engine.GetTime().Now();
    ASSERT_TRUE(RunUntil([&] { return Shown("Gui_Mancing"); }, 2.0f));
    EXPECT_NEAR(engine.GetTime().Now() - struck, 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(SistemPancingTest::LevelIkan.Value(), 2);
    const Lines all = LogLines();
    const Lines expected = {"Dapat ikan :Ikan Kakap Merah",
                            "2",
                            "Strike Ikan Sukses",
                            "Animasi Player Sukses",
                            "Dapat Ikan Sukses",
                            "Dapat Ikan Bos1"};
    EXPECT_EQ(Lines(all.end() - 6, all.end()), expected);
    EXPECT_EQ(CountOf("Ikan Kakap Merah"), 0) << "not landed yet";
    EXPECT_TRUE(Object("Gui_Mancing").GetComponent<SistemPancingTest>()->AktifMancing);
}

// The end of the reel-in game: a win lands the catch, a loss plays the lost clip; either way the hook
// is pulled back and the panel hidden, without the pull-back's log line.
class ReelInResultTest : public FishingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReelInResultTest, AWinLandsTheCatchALossPlaysTheLostClip) {
    const bool won = GetParam();
    Begin();
    fishing->Namaitem = "Ikan Kakap Merah";
    Object("Gui_Mancing").SetActive(true);
    const size_t before = LogLines().size();
    fishing->CallSelesaiMancing(won);
    EXPECT_FALSE(Shown("Gui_Mancing"));
    EXPECT_EQ(CountOf("Ikan Kakap Merah"), won ? 1 : 0);
    EXPECT_EQ(messages, won ? (Lines{"item:ikankakapmerah", "item:ikan"}) : Lines{});
    EXPECT_EQ(Clips(), won ? Lines{} : (Lines{"c3"}));
    EXPECT_EQ(HookBody().constraints, physics::RigidbodyConstraints::None);
    const Lines all = LogLines();
    EXPECT_EQ(Lines(all.begin() + static_cast<long>(before), all.end()),
              won ? (Lines{"Data yang di dapat : ikankakapmerah", "Berhasil dapat ikan"}) : Lines{});
}

INSTANTIATE_TEST_SUITE_P(Result, ReelInResultTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Won" : "Lost"); });

// Each catch sends its key; every catch but the three rubbish names (exact case) also counts as a fish.
struct MessageCase {
    const char* name;
    const char* catchName;
    Lines messages;
};

class CatchMessageTest : public FishingTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(CatchMessageTest, RubbishSendsOnlyItsKey) {
    Begin();
    fishing->Namaitem = GetParam().catchName;
    fishing->BerhasilDapatIkan();
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_EQ(CountOf(GetParam().catchName), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Catches, CatchMessageTest,
    ::testing::Values(MessageCase{"RumputLaut", "Rumput Laut", {"item:rumputlaut"}},
                      MessageCase{"SampahPlastik", "Sampah Plastik", {"item:sampahplastik"}},
                      MessageCase{"Kaleng", "kaleng", {"item:kaleng"}},
                      MessageCase{"KalengCapitalised", "Kaleng", {"item:kaleng", "item:ikan"}},
                      MessageCase{"Fish", "Ikan Kakap Merah", {"item:ikankakapmerah", "item:ikan"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatchKeyTest, SpacesGoAndLettersAreLowered) {
    EXPECT_EQ(SistemMancing::CatchKey("Sampah Plastik"), "sampahplastik");
    EXPECT_EQ(SistemMancing::CatchKey(" Ikan  Mas "), "ikanmas");
    EXPECT_EQ(SistemMancing::CatchKey("kaleng"), "kaleng");
    EXPECT_EQ(SistemMancing::CatchKey(""), "");
}

// Any water kind but 0 is salt water.
TEST_F(FishingTest, TheWaterKindChoosesTheTables) {
    Begin();
    fishing->IkanKena = true;
    for (const auto& [kind, catchName] :
         std::vector<std::pair<int, std::string>>{{0, "Ikan Mas"}, {1, "Rumput Laut"}, {2, "Rumput Laut"}}) {
        fishing->IDJenisAir = kind;
        fishing->AcakIkan();
        EXPECT_EQ(fishing->Namaitem, catchName) << kind;
    }
}

// A tool change while the line is out ends the bite loop, resets and hides the hook and shows the new
// tool's buttons, but leaves the main interface hidden; the finish operation brings it back only with
// the rod in hand.
TEST_F(FishingTest, AToolChangeWhileTheLineIsOutEndsTheCastButLeavesTheMainInterfaceHidden) {
    Begin();
    CastIntoWater();
    ASSERT_EQ(fishing->RunningRoutineCount(), 1u);
    KondisiAlatSaatIni::instance.Value()->NamaAlat = "Panah";
    fishing->CheckAlatPancing();
    EXPECT_EQ(fishing->RunningRoutineCount(), 0u);
    EXPECT_FALSE(hook->IsActiveSelf());
    EXPECT_EQ(hook->GetTransform().GetParent(), &Object("Player/Ujung").GetTransform());
    EXPECT_EQ(hook->GetTransform().GetLocalPosition(), runtime::Vector3{});
    EXPECT_EQ(Buttons(), "01000");
    EXPECT_EQ(MainInterface(), "00");
    EXPECT_FALSE(fishing->LemparPancingAktif);

    fishing->SelesaiMancing();
    EXPECT_EQ(Buttons(), "01000");
    EXPECT_EQ(MainInterface(), "00") << "without the rod the main interface is left as it is";
    KondisiAlatSaatIni::instance.Value()->NamaAlat = "Pancing";
    fishing->SelesaiMancing();
    EXPECT_EQ(Buttons(), "10000");
    EXPECT_EQ(MainInterface(), "11");
}

// Data that cannot land: one error line, the hook comes back, nothing is caught or sent.
struct BrokenCase {
    const char* name;
    const char* catchName;  // the only entry of fresh-water table 0; empty: the rod level is 5
    const char* error;
};

class BrokenCatchTest : public FishingTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatchTest, TheCastEndsCleanly) {
    const BrokenCase& c = GetParam();
    Begin();
    if (*c.catchName == '\0') {
        fishing->IDPancing = 5;
    } else {
        fishing->IkanAirTawar[0] = {{c.catchName, 1}};
    }
    CastIntoWater();
    RunToBite();
    fishing->CobaStrikeIkan();
    engine.RunSeconds(1.5f);
    errors.Expect({c.error});
    EXPECT_TRUE(Logged("Berhasil Angkat Pancing"));
    EXPECT_FALSE(Shown("Gui_Mancing"));
    EXPECT_FALSE(Shown("Canvas/Popup"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(fishing->RunningRoutineCount(), 0u);
    EXPECT_FALSE(Logged("Berhasil dapat ikan"));
}

INSTANTIATE_TEST_SUITE_P(
    Data, BrokenCatchTest,
    ::testing::Values(
        BrokenCase{"NoLevel", "Tanpa Level",
                   "Mancing (SistemMancing): TungguDapatIkan ignored: item \"Tanpa Level\" has no integer "
                   "attribute \"Level\""},
        BrokenCase{"NoIcon", "Tanpa Ikon",
                   "Mancing (SistemMancing): TungguDapatIkan ignored: item \"Tanpa Ikon\" has no sprite "
                   "attribute \"Icon\""},
        BrokenCase{"LevelBeyondTheSpeedTable", "Ikan Raksasa",
                   "Mancing (SistemMancing): TungguDapatIkan ignored: \"Ikan Raksasa\" has Level 4, outside "
                   "the 3 rows of the reel-in speed table"},
        BrokenCase{"RodLevelOutsideTheTables", "",
                   "Mancing (SistemMancing): AcakIkan ignored: index 5 is outside IkanAirTawar (length 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The popup takes its scale back each time it is shown, and closes itself 3.5 s later.
TEST_F(FishingTest, TheCatchPopupRestoresItsScaleAndClosesItself) {
    Begin();
    runtime::GameObject& popup = Object("Canvas/Popup");
    fishing->Namaitem = "Ikan Mas";
    fishing->BerhasilDapatIkan();
    engine.RunSeconds(3.2f);
    EXPECT_LT(popup.GetTransform().GetLocalScale().x, 1.0f) << "shrinking";
    engine.RunSeconds(0.35f);
    EXPECT_FALSE(popup.IsActiveSelf());
    EXPECT_NEAR(popup.GetTransform().GetLocalScale().x, 0.0f, 1e-4f);

    fishing->Namaitem = "Sampah Plastik";
    fishing->BerhasilDapatIkan();
    EXPECT_TRUE(popup.IsActiveSelf());
    EXPECT_EQ(popup.GetTransform().GetLocalScale(), runtime::Vector3::One());
    EXPECT_EQ(Object("Canvas/Popup/Nama").GetComponent<render::Text>()->text, "Sampah Plastik");
}

}  // namespace
}  // namespace sorvi::game::testing
