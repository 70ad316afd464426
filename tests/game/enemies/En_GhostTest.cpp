/*
 * Steps a ghost monster through its patrol, its attacks and its shots with a controlled clock and
 * queued random draws. The patrol draws an idle wait and then the two coordinates of a
 * destination, an attack draws a number that chooses the animation, and a shot draws a force.
 * These draws share one queue, so a test must queue them in the order the ghost takes them and
 * clear leftovers first. Sensor events are given by hand through Enter, Leave and Check_Melee.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/En_Ghost.h"
#include "game/enemies/MonsterFixture.h"

namespace sorvi::game {
namespace {

using D = En_Ghost::Data;

// Adds a bullet template, a muzzle and a close-range sensor to the monster fixture. These members
// are set up in the order they are declared, before the constructor body uses them, so melee must
// stay below meleeObject.
class En_GhostTest : public testing::MonsterTest {
protected:
    // The clips and their lengths in seconds. The attack cases below repeat these lengths, so a
    // change here must be made there too.
    En_GhostTest()
        : MonsterTest(
              {{"Idle", 1.0f}, {"Walk", 1.0f}, {"Attack", 1.0f}, {"Attack1", 2.0f}, {"Attack3", 0.5f}}) {
        // Copies keep this tag, which is how Bullets finds them. The template itself is not found
        // by that search, as the tests expect 0 before a shot.
        bullet.SetTag("Bullet");
        bullet.AddComponent<physics::SphereCollider>().isTrigger = true;
        bullet.AddComponent<physics::Rigidbody>().useGravity = false;
        muzzle.GetTransform().SetLocalPosition(runtime::Vector3(0.0f, 1.0f, 0.5f));
        melee.detectTags = {"Player"};
        melee.SetRange(1.0f);
    }

    // A ghost at the origin wandering at 3 units per second; its first idle wait is 1 s and its first
    // destination (6, 0, 8), 10 units away.
    En_Ghost& Ghost() {
        En_Ghost& g = AddBehaviour<En_Ghost>();
        g.Obj_Bullet = &bullet;
        g.T_Bullet_Spawn = &muzzle.GetTransform();
        g.Sensor_Atk_Melee = &melee;
        g.Sensor_Atk->SetRange(5.0f);
        g.En_Speed = 3.0f;
        g.En_Spd_Follow = 2.0f;
        // Queued before the first frame, because the ghost starts its patrol there and draws the
        // wait at once. The destination comes from 6 and 8: the root of 36 + 64 is 10.
        for (double draw : {1.0, 6.0, 8.0}) {
            engine.GetRandom().QueueDraw(draw);
        }
        // 50 units away is far outside the sensor range of 5, so the patrol starts undisturbed.
        PlacePlayer(runtime::Vector3(50.0f, 0.0f, 0.0f));
        engine.StepFrame();
        return g;
    }
    size_t Bullets() { return engine.FindObjectsWithTag("Bullet").size(); }

    runtime::GameObject& bullet = engine.CreateTemplate("Bullet");
    runtime::GameObject& muzzle = engine.CreateObject("Muzzle", &monster.GetTransform());
    runtime::GameObject& meleeObject = engine.CreateObject("Melee", &monster.GetTransform());
    sensor::RangeSensor& melee = meleeObject.AddComponent<sensor::RangeSensor>();
};

TEST_F(En_GhostTest, PatrolDropsTheLockAndLogsHalfTheWalkDistance) {
    En_Ghost& g = Ghost();
    g.Player_Lock = true;
    EXPECT_EQ(g.State, D::Idle);
    Run(1.0f);
    EXPECT_EQ(g.State, D::Walk);
    EXPECT_EQ(g.Pos_Target, runtime::Vector3(6.0f, 0.0f, 8.0f));
    EXPECT_TRUE(engine.GetLog().Contains("Waktu 5")) << "10 units: the shortest form of 5.0";
    // The next wait and destination must be queued before the ghost arrives, since arriving starts
    // the next patrol.
    for (double draw : {1.0, 6.0, 3.0}) {
        engine.GetRandom().QueueDraw(draw);
    }
    // 10 units at 3 units per second take about 3.33 s, so 3.4 s is just enough to arrive.
    Run(3.4f);
    EXPECT_FALSE(g.Player_Lock) << "the next patrol drops the lock";
    // The drawn wait of 1 s passes and the next walk begins: 5 units, so the log shows 2.5.
    Run(1.0f);
    EXPECT_TRUE(engine.GetLog().Contains("Waktu 2.5")) << "from (6, 0, 8) to (6, 0, 3)";
}

// The attack chosen by the draw r and the close-range zone: its state, how long it lasts before the
// ghost idles, and whether it fires.
struct AttackCase {
    // The length is that of the clip named in animation, and bullets is the count expected once a
    // fifth of it has passed.
    const char* name;
    double r;
    bool melee;
    D state;
    const char* animation;
    float length;
    size_t bullets;
};

class En_GhostAttackTest : public En_GhostTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(En_GhostAttackTest, TheDrawAndTheCloseZoneChooseTheAttack) {
    const AttackCase& c = GetParam();
    En_Ghost& g = Ghost();
    // Drops patrol draws left over from Ghost(), which would otherwise be taken as the choice of
    // attack. The 600 queued below is the force of the shot.
    engine.GetRandom().ClearQueue();
    engine.GetRandom().QueueDraw(c.r);
    engine.GetRandom().QueueDraw(600.0);
    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 3.0f));
    // The zone is set before the player enters, because the attack is chosen as soon as the player
    // is noticed.
    g.Check_Melee(c.melee);
    Enter(g);
    engine.StepFrame();
    EXPECT_EQ(g.State, c.state);
    EXPECT_EQ(State(), c.animation);
    EXPECT_TRUE(g.Player_Lock);
    EXPECT_TRUE(engine.GetLog().Contains(std::to_string(static_cast<int>(c.r))));

    // For the 2 s clip the shot is due at 0.4 s and is checked at 0.42 s. The next run covers the
    // other 1.6 s with a small margin, after which the ghost must be idle.
    Run(c.length * 0.2f + 0.02f);
    EXPECT_EQ(Bullets(), c.bullets) << "a shot at a fifth of the clip";
    Run(c.length * 0.8f + 0.05f);
    EXPECT_EQ(g.State, D::Idle);
    EXPECT_EQ(State(), "Idle");
    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 30.0f));
    Run(1.05f);
    EXPECT_EQ(g.State, D::Walk);
    EXPECT_TRUE(g.Player_Lock) << "kept until the next patrol or the loss of the player";
}

// Outside the close zone, draws 0 and 1 give the same shot and 2 gives the longer Attack1. Inside
// it, both tested draws give Attack3, which fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Attacks, En_GhostAttackTest,
    ::testing::Values(AttackCase{"Draw0Shoots", 0.0, false, D::Attack, "Attack", 1.0f, 1},
                      AttackCase{"Draw1Shoots", 1.0, false, D::Attack, "Attack", 1.0f, 1},
                      AttackCase{"Draw2ShootsWide", 2.0, false, D::Attack1, "Attack1", 2.0f, 1},
                      AttackCase{"CloseZoneClaws", 1.0, true, D::Attack3, "Attack3", 0.5f, 0},
                      AttackCase{"CloseZoneIgnoresDraw2", 2.0, true, D::Attack3, "Attack3", 0.5f, 0}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.name); });

TEST_F(En_GhostTest, TheBulletStartsAtTheMuzzleAlongTheGhostsFacingAndLivesFiveSeconds) {
    En_Ghost& g = Ghost();
    // Facing 90 degrees turns the muzzle offset (0, 1, 0.5) into (0.5, 1, 0), while the player
    // stands along z. The two directions differ, so the test can tell which one the push follows.
    monster.GetTransform().SetEulerAngles(runtime::Vector3(0.0f, 90.0f, 0.0f));
    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 10.0f));
    g.SpawnPeluru(600.0f, &player.GetTransform());
    std::vector<runtime::GameObject*> shots = engine.FindObjectsWithTag("Bullet");
    ASSERT_EQ(shots.size(), 1u);
    // A Ref turns empty when its object is destroyed, so the lifetime can be checked at the end.
    // The plain pointer in shots would dangle.
    runtime::Ref<runtime::GameObject> shot(shots[0]);
    // With no parent the bullet does not follow the ghost as it moves or turns.
    EXPECT_EQ(shot->GetTransform().GetParent(), nullptr);
    const runtime::Vector3 at = Position(*shot);
    EXPECT_NEAR(at.x, 0.5f, 1e-4f) << "the muzzle, turned with the ghost";
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    engine.StepFrame(0.02f);
    const runtime::Vector3 v = shot->GetComponent<physics::Rigidbody>()->GetVelocity();
    // The speed is what one fixed step of a force of 600 gives a body of mass 1, so the force is
    // applied once and not on each step.
    EXPECT_NEAR(v.x, 600.0f * engine.GetTime().FixedDeltaTime(), 1e-2f) << "pushed along the ghost's facing";
    EXPECT_NEAR(v.z, 0.0f, 1e-4f) << "the turn towards the player comes after the push";
    Run(5.0f);
    EXPECT_FALSE(shot);
}

TEST_F(En_GhostTest, AnAttackWhosePlayerIsLostBeforeTheShotFiresNothing) {
    En_Ghost& g = Ghost();
    engine.GetRandom().ClearQueue();
    engine.GetRandom().QueueDraw(0.0);
    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 3.0f));
    Enter(g);
    engine.StepFrame();
    ASSERT_EQ(g.State, D::Attack);
    engine.GetRandom().QueueDraw(2.0);  // the new patrol's idle wait
    engine.GetRandom().QueueDraw(5.0);  // a force drawn for a shot would take this
    // Losing the player starts a new patrol, which takes the 2.0. The 5.0 must then stay in the
    // queue, as the shot due at 0.2 s would have drawn it as its force.
    Leave(g);
    EXPECT_FALSE(g.Player_Lock);
    Run(0.5f);
    EXPECT_EQ(Bullets(), 0u);
    EXPECT_EQ(engine.GetRandom().QueuedDraws(), 1u) << "no force is drawn either";
    // 1.5 s in, the 1 s attack is over, but the new wait of 2 s is not, so the ghost is idle and
    // not yet walking.
    Run(1.0f);
    EXPECT_EQ(g.State, D::Idle) << "the attack still finishes its waits";
}

TEST_F(En_GhostTest, TheCloseZoneClosesInInEveryState) {
    En_Ghost& g = Ghost();
    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 20.0f));
    Enter(g);
    g.Check_Melee(true);
    Run(1.0f);
    // The chase and the close zone each move the ghost at the follow speed of 2, so it covers 2 +
    // 2 = 4 units in one second.
    EXPECT_NEAR(Position(monster).z, 4.0f, 0.1f) << "chase and close-in: twice the follow speed";
}

// The missing template is reported as one error line, and the call returns without making a
// bullet.
TEST_F(En_GhostTest, ABulletWithoutItsTemplateIsOneErrorLine) {
    En_Ghost& g = Ghost();
    g.Obj_Bullet = nullptr;
    g.SpawnPeluru(600.0f, &player.GetTransform());
    errors.Expect({"Monster (En_Ghost): no bullet fired: Obj_Bullet is not set"});
}

}  // namespace
}  // namespace sorvi::game
