/*
 * Checks a walking enemy that wanders by tweens and chases by moving straight at the player.
 * Walker() queues the random draws and runs one frame, so that waits and destinations are known;
 * Enter and Leave then switch between wandering and chasing. The tests cover both modes, the
 * one-second attack, which runs on even after the player is lost, and detections that must change
 * nothing. The last two take away a usable speed, the animator and the attack sensor, and expect
 * one error line for each.
 */
#include <gtest/gtest.h>

#include "game/enemies/Enemies.h"
#include "game/enemies/MonsterFixture.h"

namespace sorvi::game {
namespace {

using D = Enemies::Data;

class EnemiesTest : public testing::MonsterTest {
protected:
    EnemiesTest() : MonsterTest({{"Idle", 1.0f}, {"Walk", 1.0f}, {"Attack", 1.0f}}) {}

    // A walker created at `at`, wandering at 3 and chasing at 2 units per second, with its first idle
    // wait of 1 s and its first destination 6 units along +x queued.
    Enemies& Walker(runtime::Vector3 at = runtime::Vector3(0.0f, 3.0f, 0.0f)) {
        // Placed before the component is added, because Pos_Save keeps this point and destinations
        // take their height of 3 from it.
        monster.GetTransform().SetPosition(at);
        Enemies& w = AddBehaviour<Enemies>();
        w.En_Speed = 3.0f;
        w.En_Spd_Follow = 2.0f;
        // Used in order: idle wait 1 s, x offset 6, z offset 0, then 1.5 s for the idle wait after
        // the walk.
        for (double draw : {1.0, 6.0, 0.0, 1.5}) {
            engine.GetRandom().QueueDraw(draw);
        }
        PlacePlayer(runtime::Vector3(50.0f, 0.0f, 0.0f));
        engine.StepFrame();
        return w;
    }
};

TEST_F(EnemiesTest, PatrolIdlesThenWalksToADestinationAtItsCreationHeight) {
    Enemies& w = Walker();
    EXPECT_EQ(w.State, D::Idle);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(w.Pos_Save, runtime::Vector3(0.0f, 3.0f, 0.0f));

    Run(1.0f);
    EXPECT_EQ(w.State, D::Walk);
    EXPECT_EQ(State(), "Walk");
    EXPECT_EQ(w.Pos_Target, runtime::Vector3(6.0f, 3.0f, 0.0f)) << "the height of the creation point";

    Run(1.0f);
    EXPECT_GT(Position(monster).x, 1.0f) << "on its way: 6 units at 3 per second take 2 s";
    EXPECT_LT(Position(monster).x, 5.9f);
    EXPECT_EQ(w.State, D::Walk);
    // Now 3.05 s have run: 1 s idle and 6 / 3 = 2 s of walking end at 3 s, and the queued wait of
    // 1.5 s keeps it in Idle past this check.
    Run(1.05f);
    EXPECT_EQ(w.State, D::Idle) << "after 2 s of walking it idles again";
    EXPECT_NEAR(Position(monster).x, 6.0f, 1e-3f);
    EXPECT_NEAR(Position(monster).y, 3.0f, 1e-4f);
}

TEST_F(EnemiesTest, DetectionMidWalkStopsWhereItIsAndChasesStraightAtTheFollowSpeed) {
    Enemies& w = Walker();
    Run(2.0f);  // a second into the walk
    const runtime::Vector3 stopped = Position(monster);
    // With the player at the same x, the chase runs purely along z, so a change in x could come
    // only from a walk tween that was not killed.
    PlacePlayer(runtime::Vector3(stopped.x, 3.0f, 10.0f));
    Enter(w);
    EXPECT_EQ(w.Obj.Get(), &player);
    EXPECT_EQ(w.State, D::Walk);
    EXPECT_EQ(State(), "Walk") << "entering the chase plays nothing";
    EXPECT_EQ(engine.GetService<tween::Tweens>().RunningCount(), 0u) << "the walk's tweens are killed";

    Run(1.0f);
    const runtime::Vector3 now = Position(monster);
    EXPECT_NEAR(now.x, stopped.x, 1e-3f) << "no tween carries it on";
    EXPECT_NEAR(now.z, 2.0f, 0.05f) << "2 units per second straight at the player";
    EXPECT_NEAR(monster.GetTransform().Forward().z, 1.0f, 1e-3f) << "facing the player";
}

TEST_F(EnemiesTest, AnAttackLastsASecondAndRepeatsWhileThePlayerStaysInRange) {
    Enemies& w = Walker();
    PlacePlayer(runtime::Vector3(0.0f, 3.0f, 1.0f));
    Enter(w);
    engine.StepFrame();
    EXPECT_EQ(w.State, D::Attack);
    EXPECT_EQ(State(), "Attack");
    const runtime::Vector3 at = Position(monster);
    Run(0.9f);
    EXPECT_EQ(w.State, D::Attack);
    EXPECT_EQ(Position(monster), at) << "no chasing during the attack";
    // This passes the 1 s mark, where the first attack ends and the next begins.
    Run(0.15f);
    EXPECT_EQ(w.State, D::Attack) << "still in range: attacked again at once";

    PlacePlayer(runtime::Vector3(0.0f, 3.0f, 4.0f));
    // The second attack began about 1 s in and ends about 2 s in, so this run just outlasts it.
    // The player, 4 units away, is still out of range then.
    Run(1.0f);
    EXPECT_EQ(w.State, D::Walk) << "out of attack range the chase goes on";
}

TEST_F(EnemiesTest, LosingThePlayerDuringAnAttackWandersWhileTheAttackFinishes) {
    Enemies& w = Walker();
    PlacePlayer(runtime::Vector3(0.0f, 3.0f, 1.0f));
    Enter(w);
    engine.StepFrame();
    ASSERT_EQ(w.State, D::Attack);
    // Without this, the leftover 6.0 meant for the x offset would be drawn as the new idle wait.
    engine.GetRandom().ClearQueue();
    engine.GetRandom().QueueDraw(2.0);  // the new patrol's idle wait
    Leave(w);
    EXPECT_EQ(w.Obj.Get(), nullptr);
    EXPECT_EQ(w.State, D::Idle);
    EXPECT_EQ(State(), "Idle");
    // The attack began just before the loss and ends within this second, while the patrol's wait
    // of 2 s is only half over.
    Run(1.0f);
    EXPECT_EQ(w.State, D::Walk) << "the attack's end shows Walk while the patrol still idles";
    EXPECT_EQ(State(), "Walk");
    // Queued before the wait runs out at 2 s, since the patrol draws its destination only then: x
    // offset -5, z offset 0.
    engine.GetRandom().QueueDraw(-5.0);
    engine.GetRandom().QueueDraw(0.0);
    Run(1.1f);
    EXPECT_EQ(w.Pos_Target, runtime::Vector3(-5.0f, 3.0f, 0.0f)) << "the patrol's walk step follows";
}

TEST_F(EnemiesTest, DetectionsWhileChasingAndLossesWhileWanderingChangeNothing) {
    Enemies& w = Walker();
    w.CheckTrig(false);
    EXPECT_EQ(w.State, D::Idle);
    // One routine means the first patrol goes on and no second one was started beside it.
    EXPECT_EQ(w.RunningRoutineCount(), 1u);

    PlacePlayer(runtime::Vector3(0.0f, 3.0f, 10.0f));
    Enter(w);
    runtime::GameObject& other = engine.CreateObject("Player2");
    other.SetTag("Player");
    // The newcomer stands at 2 units against the first player's 10, so choosing the nearest would
    // change Obj and fail the check.
    other.GetTransform().SetPosition(runtime::Vector3(0.0f, 3.0f, 2.0f));
    trig.ContactBegan(other);
    w.CheckTrig(true);
    EXPECT_EQ(w.Obj.Get(), &player) << "a second detection keeps the first player";
}

TEST_F(EnemiesTest, ATriggerWithoutAPlayerLeavesItStandingInItsChaseState) {
    Enemies& w = Walker();
    Run(2.0f);
    const runtime::Vector3 at = Position(monster);
    w.CheckTrig(true);  // something that is not the player
    EXPECT_EQ(w.Obj.Get(), nullptr);
    EXPECT_EQ(w.State, D::Walk);
    Run(3.0f);
    EXPECT_EQ(Position(monster), at);
    EXPECT_EQ(w.RunningRoutineCount(), 0u);

    PlacePlayer(runtime::Vector3(at.x, 3.0f, 10.0f));
    // The state is already Walk here, so it must be the missing Obj, not the state, that lets this
    // detection through.
    Enter(w);
    EXPECT_EQ(w.Obj.Get(), &player) << "a later detection of the player starts the chase";
}

TEST_F(EnemiesTest, AWanderingSpeedThatCannotTimeAWalkIsReportedOnceAndTheWalkIsSkipped) {
    monster.GetTransform().SetPosition(runtime::Vector3());
    Enemies& w = AddBehaviour<Enemies>();
    // A walk lasts distance divided by speed, which has no usable value at 0.
    w.En_Speed = 0.0f;
    engine.StepFrame();
    Run(5.0f);
    EXPECT_EQ(Position(monster), runtime::Vector3());
    errors.Expect(
        {"Monster (Enemies): En_Speed is 0; it must be above 0 to time a walk, so the walk is skipped"});
}

TEST_F(EnemiesTest, AMissingAnimatorOrAttackSensorIsOneErrorLineEach) {
    monster.GetTransform().SetPosition(runtime::Vector3());
    Enemies& w = AddBehaviour<Enemies>();
    w.En_Speed = 3.0f;
    w.En_Spd_Follow = 2.0f;
    w.anim = nullptr;
    w.Sensor_Atk = nullptr;
    engine.StepFrame();
    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 5.0f));
    Enter(w);
    // At 2 units per second it covers about 2 of the 5 units, well inside the bounds checked
    // below.
    Run(1.0f);
    EXPECT_LT(Position(monster).z, 5.0f);
    EXPECT_GT(Position(monster).z, 0.5f) << "the chase goes on without them";
    errors.Expect({"Monster (Enemies): anim is not set; that step is skipped",
                   "Monster (Enemies): Sensor_Atk is not set; that step is skipped"});
}

}  // namespace
}  // namespace sorvi::game
