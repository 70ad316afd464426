/*
 * Checks how the player's pose and the hour of day are saved, restored in Map1 or elsewhere, and
 * carried through a refill or a restart. A save action copies the live pose into the hub's SavePos
 * and SaveRot, the record is built from those and an hour, and loading a scene reads it back.
 * Statics carry state between scenes: SaveWaktu holds the hour of the last Map1 save, and a
 * pending refill replaces the saved hour with six. A record must be written before Load to be
 * restored, and many tests compare the log from a mark onwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "app/PackageRegistrations.h"
#include "game/ads/AdRewards.h"
#include "platform/reflect/Registry.h"
#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"
#include "platform/storage/StorageService.h"

namespace sorvi::game {
namespace {

using testing::WorldSaverTest;
using V = runtime::Vector3;

constexpr const char* kKey = "Savers_SorviDevSaveSystem_world";
constexpr float kFrame = 1.0f / 60.0f;
// Thirty real seconds make one hour, so a frame adds 1/60/30, about 0.00056 h. The clock has
// already moved once when Load returns, which is why tests expect the restored hour plus this
// amount.
constexpr float kHourPerFrame = kFrame / 30.0f;  // the clock's advance in one frame

// Compares axis by axis with a margin, as angles that went through a transform need not come back
// bit for bit.
void ExpectNear(V actual, V expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SorviDevSaveSystemTest : public WorldSaverTest {};

// --- The record ------------------------------------------------------------------------------------

TEST_F(SorviDevSaveSystemTest, InMap1TheRecordIsTheHubsPoseAndTheClock) {
    EXPECT_EQ(SorviDevSaveSystem::instance.Value().Get(), world);
    // The player is not moved, so finding these numbers in the record proves that a slot save
    // reads the hub's fields and not the transform. The save actions further down capture the pose
    // first.
    hub->SavePos = {4.0f, 1.0f, -2.0f};  // not captured: the live pose differs
    hub->SaveRot = {0.0f, 45.0f, 0.0f};
    const float now = LightingManager::WaktuSekarang.Value();
    ASSERT_TRUE(Manager().SaveSlot(0));
    EXPECT_EQ(StoredWorld(), WorldRecord({4.0f, 1.0f, -2.0f}, {0.0f, 45.0f, 0.0f}, now));
    EXPECT_NE(StoredWorld().find(R"("NamaScene":{"type":"string","value":null})"), std::string::npos);
    EXPECT_TRUE(Logged("Saved : Map1"));
    EXPECT_FLOAT_EQ(SorviDevSaveSystem::SaveWaktu.Value(), now);
}

TEST_F(SorviDevSaveSystemTest, OutsideMap1BeforeAnyMap1SaveTheStoredTimeIsZero) {
    Load("DungeonRevaz");
    // The clock has moved on by now, so a zero in the record cannot be its reading: no Map1 save
    // has set SaveWaktu in this run.
    GetEngine().RunSeconds(1.0f);
    hub->SavePos = {1.0f, 0.0f, 1.0f};
    ASSERT_TRUE(Manager().SaveSlot(0));
    EXPECT_EQ(StoredWorld(), WorldRecord({1.0f, 0.0f, 1.0f}, {}, 0.0f));
    EXPECT_TRUE(Logged("Saved : DungeonRevaz"));
    EXPECT_FLOAT_EQ(SorviDevSaveSystem::SaveWaktu.Value(), 0.0f);
}

TEST_F(SorviDevSaveSystemTest, OutsideMap1TheTimeOfTheLastMap1SaveIsStoredNotTheClock) {
    GetEngine().RunSeconds(0.5f);
    hub->SavePos = {1.0f, 0.0f, 1.0f};
    ASSERT_TRUE(Manager().SaveSlot(0));
    const float map1Time = SorviDevSaveSystem::SaveWaktu.Value();
    Load("DungeonRevaz");
    GetEngine().RunSeconds(2.0f);
    // Guards the test itself: with equal hours the record would match whichever source it came
    // from. Here it is about 8 + 0.5/30 = 8.017 against 8 + 2/30 = 8.067.
    ASSERT_NE(LightingManager::WaktuSekarang.Value(), map1Time);
    ASSERT_TRUE(Manager().SaveSlot(0));
    EXPECT_EQ(StoredWorld(), WorldRecord({1.0f, 0.0f, 1.0f}, {}, map1Time));
    EXPECT_FLOAT_EQ(SorviDevSaveSystem::SaveWaktu.Value(), map1Time);
}

// --- Restoring -------------------------------------------------------------------------------------

TEST_F(SorviDevSaveSystemTest, InMap1TheRestorePlacesThePlayerAndSetsTheClock) {
    WriteRecord(kKey, WorldRecord({12.5f, 0.0f, -3.5f}, {0.0f, 90.0f, 0.0f}, 20.5f));
    const size_t from = LineCount();
    Load("Map1");
    ExpectNear(player->GetTransform().GetPosition(), {12.5f, 0.0f, -3.5f});
    ExpectNear(player->GetTransform().GetEulerAngles(), {0.0f, 90.0f, 0.0f});
    ExpectNear(hub->SavePos, {12.5f, 0.0f, -3.5f});
    ExpectNear(hub->SaveRot, {0.0f, 90.0f, 0.0f});
    EXPECT_NEAR(clock->TimeOfDay, 20.5f + kHourPerFrame, 1e-5f) << "set before the first frame's update";
    const std::vector<std::string> lines = LinesSince(from);
    const std::vector<std::string> restored = {"SavePos : (12.5, 0.0, -3.5)", "Nama Scene : Map1",
                                               "Loaded : Map1"};
    // Looks for the three lines as one unbroken run, so a changed order or a line between them
    // fails, while other lines before and after do not matter.
    EXPECT_TRUE(std::search(lines.begin(), lines.end(), restored.begin(), restored.end()) != lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_FLOAT_EQ(SorviDevSaveSystem::SaveWaktu.Value(), 0.0f) << "restoring never changes it";
}

TEST_F(SorviDevSaveSystemTest, InMap1APendingRefillPutsTheClockAtSixAndLeavesTheResetFlagSet) {
    WriteRecord(kKey, WorldRecord({2.0f, 0.0f, 2.0f}, {}, 20.5f));
    // The flag is static and must be set before Load, because the restore reads it to choose
    // between the record's 20.5 and six. The pose is restored either way.
    CharacterStatsSorviDev::IsiDarah = true;
    Load("Map1");
    EXPECT_NEAR(clock->TimeOfDay, 6.0f + kHourPerFrame, 1e-5f);
    EXPECT_TRUE(LightingManager::ResetWaktu.Value());
    ExpectNear(player->GetTransform().GetPosition(), {2.0f, 0.0f, 2.0f});
}

TEST_F(SorviDevSaveSystemTest, OutsideMap1OnlyTheHubTakesTheSavedPose) {
    WriteRecord(kKey, WorldRecord({12.5f, 0.0f, -3.5f}, {0.0f, 90.0f, 0.0f}, 20.5f));
    Load("DungeonRevaz");
    // The saved pose belongs to Map1, so elsewhere the player stays where the scene puts it. The
    // hub still takes the pose, and a later slot save, which reads the hub, then writes the same
    // one again.
    ExpectNear(player->GetTransform().GetPosition(), {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(clock->TimeOfDay, 8.0f + kHourPerFrame, 1e-5f);
    ExpectNear(hub->SavePos, {12.5f, 0.0f, -3.5f});
    ExpectNear(hub->SaveRot, {0.0f, 90.0f, 0.0f});
    EXPECT_TRUE(Logged("Loaded : DungeonRevaz"));
}

// A position of zero, or within the tolerance of it, is no data: nothing is restored.
struct Empty {
    const char* name;
    V position;
};

class SorviDevSaveSystemEmptyTest : public WorldSaverTest, public ::testing::WithParamInterface<Empty> {};

TEST_P(SorviDevSaveSystemEmptyTest, ChangesNothingAfterSayingSo) {
    // Rotation and hour hold real values here, so if the position alone did not decide, they would
    // show up as 90 degrees or 20.5.
    WriteRecord(kKey, WorldRecord(GetParam().position, {0.0f, 90.0f, 0.0f}, 20.5f));
    const size_t from = LineCount();
    Load("Map1");
    const std::vector<std::string> lines = LinesSince(from);
    const std::vector<std::string> said = {"SavePos : (0.0, 0.0, 0.0)", "Tidak ada data di temukan"};
    EXPECT_TRUE(std::search(lines.begin(), lines.end(), said.begin(), said.end()) != lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(Logged("Loaded : Map1"));
    ExpectNear(player->GetTransform().GetEulerAngles(), {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(clock->TimeOfDay, 8.0f + kHourPerFrame, 1e-5f);
}

// 5e-6 on two axes is not zero but still counts as no data, and it prints as 0.0, so both cases
// expect the same log line.
INSTANTIATE_TEST_SUITE_P(Positions, SorviDevSaveSystemEmptyTest,
                         ::testing::Values(Empty{"Zero", {0.0f, 0.0f, 0.0f}},
                                           Empty{"WithinTheTolerance", {5e-6f, 0.0f, -5e-6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record that does not rebuild, or holds numbers that are not finite, is passed over with one warning.
struct Refused {
    const char* name;
    // A function and not a text, because the fixture that builds the record does not exist yet
    // when the parameters are listed. It takes the base class, as the derived one is declared
    // further down.
    std::string (*text)(WorldSaverTest&);
};

class SorviDevSaveSystemRefusedTest : public WorldSaverTest, public ::testing::WithParamInterface<Refused> {
public:
    // Public, since the lambdas in the parameter list stand outside the class.
    std::string Record(V pos, V rot, float time) { return WorldRecord(pos, rot, time); }
};

TEST_P(SorviDevSaveSystemRefusedTest, ChangesNothing) {
    WriteRecord(kKey, GetParam().text(*this));
    Load("Map1");
    ExpectNear(player->GetTransform().GetPosition(), {0.0f, 0.0f, 0.0f});
    // With the infinite hour the position is a good one, so its absence from both the log and the
    // player shows that the record is refused whole, before any part is applied.
    EXPECT_FALSE(Logged("SavePos : (1.0, 2.0, 3.0)"));
    size_t warnings = 0;
    for (const runtime::LogLine& line : GetEngine().GetLog().Lines()) {
        // The condition adds 0 or 1. Only warnings that name this record's key count, so one about
        // another saver would not disturb the result.
        warnings += line.kind == runtime::LogKind::Warning && line.text.find(kKey) != std::string::npos;
    }
    EXPECT_EQ(warnings, 1u);
    EXPECT_NEAR(clock->TimeOfDay, 8.0f + kHourPerFrame, 1e-5f);
}

// The first text holds SavePos and nothing else; the other two have their fields and are refused
// for a single value that is not finite.
INSTANTIATE_TEST_SUITE_P(
    Records, SorviDevSaveSystemRefusedTest,
    ::testing::Values(
        Refused{"AFieldMissing",
                [](WorldSaverTest&) -> std::string {
                    return R"({"SavePos":{"type":"vector3","value":[1,2,3]}})";
                }},
        Refused{
            "NotANumber",
            [](WorldSaverTest& t) {
                return static_cast<SorviDevSaveSystemRefusedTest&>(t).Record({NAN, 2.0f, 3.0f}, {}, 10.0f);
            }},
        Refused{"AnInfiniteTime",
                [](WorldSaverTest& t) {
                    return static_cast<SorviDevSaveSystemRefusedTest&>(t).Record({1.0f, 2.0f, 3.0f}, {},
                                                                                 INFINITY);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SorviDevSaveSystemTest, ACaptureOutsideMap1IsWhereMap1PlacesThePlayer) {
    Load("DungeonRevaz");
    player->GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
    // Capturing takes the live pose in whatever scene is loaded; it is the restore that depends on
    // Map1.
    world->SaveSementara();
    Load("Map1");
    ExpectNear(player->GetTransform().GetPosition(), {3.0f, 0.0f, 4.0f});
}

// --- Save actions ----------------------------------------------------------------------------------

TEST_F(SorviDevSaveSystemTest, SaveSementaraCapturesTheLivePoseAndSavesBothSlots) {
    player->GetTransform().SetPosition({5.0f, 0.0f, 6.0f});
    const size_t from = LineCount();
    world->SaveSementara();
    ExpectNear(hub->SavePos, {5.0f, 0.0f, 6.0f});
    // Read before any frame runs, so the write has to be done when the call returns. The log is
    // compared after one more frame, which brings the save slot line.
    EXPECT_NE(StoredWorld().find("[5.0,0.0,6.0]"), std::string::npos) << StoredWorld();
    EXPECT_FALSE(Logged("Game Saved"));
    GetEngine().StepFrame();
    EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"Saved : Map1", "Save slot 0 saved"}));
    EXPECT_EQ(UI_Control::Scene_Name.Value(), "") << "no leave";
}

TEST_F(SorviDevSaveSystemTest, SavePosRotSavesThenLeavesThroughTheLoadingScreenWithAnInterstitial) {
    const size_t from = LineCount();
    world->SavePosRot();
    // Compares the whole list, so the order counts: the record is stored first, then the message,
    // and the advert comes last.
    EXPECT_EQ(LinesSince(from),
              (std::vector<std::string>{"Saved : Map1", "Game Saved", "Advert: interstitial shown"}));
    EXPECT_EQ(UI_Control::Scene_Name.Value(), "loading");
    EXPECT_EQ(transition->GetComponent<render::Animator>()->CurrentStateName(), "end");
    // Leaving this way is no refill; a flag left set here would fill health and stamina in the
    // next scene.
    EXPECT_FALSE(CharacterStatsSorviDev::IsiDarah.Value());
}

// The refill save, by its own name and by the advert reward hooked in at registration.
struct RefillCall {
    const char* name;
    void (*call)(SorviDevSaveSystemTest&);
};

class SorviDevSaveSystemRefillTest : public SorviDevSaveSystemTest,
                                     public ::testing::WithParamInterface<RefillCall> {
public:
    // Public ways in for the lambdas below. Their downcast holds because they are run by this
    // fixture alone.
    SorviDevSaveSystem& World() { return *world; }
    runtime::Engine& Engine() { return GetEngine(); }
};

TEST_P(SorviDevSaveSystemRefillTest, SetsTheRefillFlagsSavesAndLeavesWithoutAnAdvert) {
    player->GetTransform().SetPosition({7.0f, 0.0f, 1.0f});
    const size_t from = LineCount();
    GetParam().call(static_cast<SorviDevSaveSystemTest&>(*this));
    EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"Saved : Map1", "Game Saved"}));
    EXPECT_TRUE(CharacterStatsSorviDev::IsiDarah.Value());
    EXPECT_TRUE(LightingManager::ResetWaktu.Value());
    EXPECT_EQ(UI_Control::Scene_Name.Value(), "loading");
    EXPECT_NE(StoredWorld().find("[7.0,0.0,1.0]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SorviDevSaveSystemRefillTest,
    ::testing::Values(RefillCall{"BerhasilIsiDarah",
                                 [](SorviDevSaveSystemTest& t) {
                                     static_cast<SorviDevSaveSystemRefillTest&>(t).World().BerhasilIsiDarah();
                                 }},
                      RefillCall{"SaveIsiDarah",
                                 [](SorviDevSaveSystemTest& t) {
                                     static_cast<SorviDevSaveSystemRefillTest&>(t).World().SaveIsiDarah();
                                 }},
                      RefillCall{"TheAdvertReward",
                                 [](SorviDevSaveSystemTest& t) {
                                     runtime::Engine& e =
                                         static_cast<SorviDevSaveSystemRefillTest&>(t).Engine();
                                     // Registration is what ties the reward to the refill save, so
                                     // it has to come before Grant.
                                     app::RegisterPackageWithNeeds(e.GetService<reflect::Registry>(),
                                                                   "game_persistence");
                                     e.GetService<AdRewards>().Grant(AdRewards::kRefillTenaga, "test");
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that storage refuses (a read-only or full disk, or no database at all): its one error line,
// nothing that says "saved", no leave, the refill flags as they were, and the slot in storage as it was.
enum class Broken { ReadOnlyDisk, FullDisk, NoDatabase };

struct FailedSave {
    const char* name;
    void (*action)(SorviDevSaveSystem&);
    Broken broken;
};

class SorviDevSaveSystemFailedTest : public SorviDevSaveSystemTest,
                                     public ::testing::WithParamInterface<FailedSave> {};

TEST_P(SorviDevSaveSystemFailedTest, ReportsOnlyTheFailureAndTheGameGoesOn) {
    // Gives storage a good record to keep, and the frame after it lets this save finish, so that
    // none of its lines land after the mark.
    world->SaveSementara();
    GetEngine().StepFrame();
    const std::string before = StoredWorld();
    auto& storage = GetEngine().GetService<storage::StorageService>();
    // This copy keeps the database alive while the service has none, so that the same one can be
    // attached again below.
    const std::shared_ptr<storage::Database> db = storage.SharedDatabase();
    using Fault = sorvi::testing::FaultyDisk::Fault;
    switch (GetParam().broken) {
        case Broken::ReadOnlyDisk:
            mDisk.Set(Fault::ReadOnly);
            break;
        case Broken::FullDisk:
            mDisk.Set(Fault::Full);
            break;
        case Broken::NoDatabase:
            storage.Attach(nullptr);
            break;
    }
    // A pose the good record does not hold, so a write that got through would change the stored
    // text.
    player->GetTransform().SetPosition({9.0f, 0.0f, 9.0f});
    GetEngine().RunFrames(30);  // the clock moves on: a failed save must not take its time
    const float savedTime = SorviDevSaveSystem::SaveWaktu.Value();
    const size_t from = LineCount();
    GetParam().action(*world);
    // Gives anything put off to the end of a frame time to log a second line or to start the
    // leave.
    GetEngine().RunFrames(3);
    const std::vector<std::string> lines = LinesSince(from);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind("Save slot 0 was not written", 0), 0u) << lines[0];
    Errors().ExpectWith({"Save slot 0 was not written"});
    EXPECT_EQ(UI_Control::Scene_Name.Value(), "");
    EXPECT_FALSE(CharacterStatsSorviDev::IsiDarah.Value());
    EXPECT_FALSE(LightingManager::ResetWaktu.Value());
    EXPECT_EQ(SorviDevSaveSystem::SaveWaktu.Value(), savedTime);
    // Both repairs come before the last read, which needs a database attached to read from.
    mDisk.Set(Fault::None);
    storage.Attach(db);
    EXPECT_EQ(StoredWorld(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SorviDevSaveSystemFailedTest,
    ::testing::Values(
        FailedSave{"SaveSementaraOnAReadOnlyDisk", [](SorviDevSaveSystem& s) { s.SaveSementara(); },
                   Broken::ReadOnlyDisk},
        FailedSave{"SavePosRotOnAReadOnlyDisk", [](SorviDevSaveSystem& s) { s.SavePosRot(); },
                   Broken::ReadOnlyDisk},
        FailedSave{"SavePosRotOnAFullDisk", [](SorviDevSaveSystem& s) { s.SavePosRot(); }, Broken::FullDisk},
        FailedSave{"BerhasilIsiDarahOnAReadOnlyDisk", [](SorviDevSaveSystem& s) { s.BerhasilIsiDarah(); },
                   Broken::ReadOnlyDisk},
        // A slot save that another part asks for (a gold payment, a hotbar drop).
        FailedSave{"AnotherSlotSaveOnAFullDisk",
                   [](SorviDevSaveSystem& s) { s.GetEngine().GetService<save::SaveManager>().SaveSlot(0); },
                   Broken::FullDisk},
        FailedSave{"BerhasilIsiDarahWithoutADatabase", [](SorviDevSaveSystem& s) { s.BerhasilIsiDarah(); },
                   Broken::NoDatabase}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SorviDevSaveSystemTest, WithoutThePlayersObjectASaveActionDoesNothing) {
    // The missing object is noticed before anything is captured or saved, hence the empty slot and
    // no leave.
    world->KarakterUtama = runtime::Ref<runtime::GameObject>();
    world->SavePosRot();
    Errors().Expect(
        {"Savers (SorviDevSaveSystem): SavePosRot ignored: KarakterUtama, the player's object, is not set"});
    EXPECT_EQ(StoredWorld(), "");
    EXPECT_EQ(UI_Control::Scene_Name.Value(), "");
}

// --- Across a scene change -------------------------------------------------------------------------

TEST_F(SorviDevSaveSystemTest, TheRefillCycleEndsInMap1AtSixWithFullHealthAndStamina) {
    GetEngine().RunSeconds(1.0f);
    player->GetTransform().SetPosition({7.0f, 0.0f, 1.0f});
    // Far below full, so a value set from the record could be told apart from the refill's 100.
    motor->currentHealth = 40.0f;
    motor->currentStamina = 10.0f;
    world->BerhasilIsiDarah();
    Load("loading");
    EXPECT_NEAR(clock->TimeOfDay, 6.0f + kHourPerFrame, 1e-5f) << "the next clock starts at six";
    Load("Map1");  // what the loading screen loads
    EXPECT_NEAR(clock->TimeOfDay, 6.0f + kHourPerFrame, 1e-5f);
    ExpectNear(player->GetTransform().GetPosition(), {7.0f, 0.0f, 1.0f});
    EXPECT_TRUE(LightingManager::ResetWaktu.Value()) << "set again by the restore";
    EXPECT_FLOAT_EQ(motor->currentHealth, 100.0f) << "a fresh scene's motor";
    motor->currentHealth = 30.0f;  // the refill, not the motor's start value, must fill it
    // 0.25 s is past the 0.2 s at which the stats saver would set health from its record, and 0.35
    // s is past the hub's refill. Health of 30 and then 100 shows that only the refill wrote.
    GetEngine().RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(motor->currentHealth, 30.0f) << "the stats saver left health alone";
    GetEngine().RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(motor->currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(motor->currentStamina, 100.0f);
    EXPECT_FALSE(CharacterStatsSorviDev::IsiDarah.Value());
}

TEST_F(SorviDevSaveSystemTest, PoseAndClockSurviveARestart) {
    // Moves the clock off its start, to about 8 + 1/30 = 8.03, so a match after the restart cannot
    // come from the default hour.
    GetEngine().RunSeconds(1.0f);
    player->GetTransform().SetPosition({-4.0f, 0.0f, 2.5f});
    player->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    world->SaveSementara();
    const float saved = SorviDevSaveSystem::SaveWaktu.Value();
    Restart();
    ExpectNear(player->GetTransform().GetPosition(), {-4.0f, 0.0f, 2.5f});
    ExpectNear(player->GetTransform().GetEulerAngles(), {0.0f, 180.0f, 0.0f});
    EXPECT_NEAR(clock->TimeOfDay, saved + kHourPerFrame, 1e-5f);
    EXPECT_FLOAT_EQ(SorviDevSaveSystem::SaveWaktu.Value(), 0.0f) << "a new run has made no save yet";
}

}  // namespace
}  // namespace sorvi::game
