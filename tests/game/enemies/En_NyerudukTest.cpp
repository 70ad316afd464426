/*
 * Drives a ramming enemy through its cycle in simulated time: a 1 s stare (Idle), a 2 s wind-up
 * (Charge), a push that lasts until the body sleeps (Attack), then a rest (Idle_A) before it faces
 * the player again. Engage() starts the cycle, and Run and StepFrame move it on, so what a check
 * sees depends on how much time has been run. Later tests cut in with short frames, a moved
 * player, a second detection or a loss.
 */
#include <gtest/gtest.h>

#include "game/enemies/En_Nyeruduk.h"
#include "game/enemies/MonsterFixture.h"

namespace sorvi::game {
namespace {

using D = En_Nyeruduk::Data;

// A rammer of 1 kg on no ground (no gravity, rotation frozen) whose push of 250 N gives it 5 m/s
// over one physics step; its drag slows it until the body falls asleep, which reads as rest.
class En_NyerudukTest : public testing::MonsterTest {
protected:
    En_NyerudukTest() : MonsterTest({{"Idle", 1.0f}, {"Charge", 1.0f}, {"Attack", 1.0f}, {"Idle_A", 1.0f}}) {
        body.useGravity = false;
        body.drag = 1.0f;
        body.constraints = physics::RigidbodyConstraints::FreezeRotation;
        rammer.Trig = &trig;
        rammer.Data_Kecepatan = 250.0f;
        PlacePlayer(runtime::Vector3(0.0f, 0.0f, 10.0f));
        engine.StepFrame();
    }

    // The contact comes first, so that the trigger already holds the player when Check_Obj looks
    // for one.
    void Engage() {
        trig.ContactBegan(player);
        rammer.Check_Obj(true);
    }
    size_t Stares() { return engine.GetLog().Count("Akses serang"); }

    physics::Rigidbody& body = monster.AddComponent<physics::Rigidbody>();
    physics::SphereCollider& shape = monster.AddComponent<physics::SphereCollider>();
    En_Nyeruduk& rammer = monster.AddComponent<En_Nyeruduk>();
};

TEST_F(En_NyerudukTest, OneCycleStaresWindsUpChargesRestsAndStaresAgain) {
    Engage();
    EXPECT_EQ(Stares(), 1u);
    EXPECT_EQ(rammer.State, D::Idle);
    EXPECT_TRUE(rammer.Locked_Player);
    Run(1.0f);
    EXPECT_EQ(rammer.State, D::Charge);
    EXPECT_EQ(State(), "Charge");
    Run(2.0f);
    EXPECT_EQ(rammer.State, D::Attack);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(rammer.Locked_Player);
    Run(0.1f);
    EXPECT_GT(body.GetVelocity().z, 1.0f) << "pushed along its facing, towards the player";
    EXPECT_EQ(rammer.State, D::Attack) << "still moving";

    int frames = 0;
    while (rammer.State == D::Attack && frames < 600) {
        engine.StepFrame();
        ++frames;
    }
    ASSERT_EQ(rammer.State, D::Idle_A) << "at rest once its sleeping body reads zero";
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(State(), "Idle_A");
    EXPECT_FALSE(rammer.Locked_Player);
    // Recovery is 2 s in Idle_A, then 3 s in Idle facing the player without a new log line. The
    // second stare thus falls 5 s after coming to rest, and the next Charge 1 s later.
    Run(2.0f);
    EXPECT_EQ(rammer.State, D::Idle);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(rammer.Locked_Player);
    EXPECT_EQ(Stares(), 1u);
    Run(3.0f);
    EXPECT_EQ(Stares(), 2u) << "the next cycle begins with its own stare";
    Run(1.0f);
    EXPECT_EQ(rammer.State, D::Charge);
}

TEST_F(En_NyerudukTest, FramesBeforeThePushsPhysicsStepDoNotEndTheCharge) {
    Engage();
    // Stops 10 ms short of the 1 + 2 s at which Attack begins, so the change happens within a
    // short frame.
    Run(2.99f);
    // Short frames: several pass before the next physics step applies the push.
    for (int frame = 0; frame < 12; ++frame) {
        engine.StepFrame(0.004f);
        if (rammer.State == D::Attack) {
            break;
        }
    }
    ASSERT_EQ(rammer.State, D::Attack);
    // Eight frames of 4 ms make 32 ms, longer than the 20 ms step implied by 250 N giving 1 kg 5
    // m/s, so the push lands inside this loop. Until then the velocity is still zero, which must
    // not be taken for the end of the charge.
    for (int frame = 0; frame < 8; ++frame) {
        engine.StepFrame(0.004f);
        EXPECT_EQ(rammer.State, D::Attack) << "frame " << frame;
    }
    EXPECT_GT(body.GetVelocity().SqrMagnitude(), 1.0f);
}

TEST_F(En_NyerudukTest, ItStaresAtThePlayerExceptWhileChargingAndDazed) {
    Engage();
    PlacePlayer(runtime::Vector3(10.0f, 0.0f, 0.0f));
    engine.StepFrame();
    EXPECT_NEAR(monster.GetTransform().Forward().x, 1.0f, 1e-3f);
    Run(3.0f);
    ASSERT_EQ(rammer.State, D::Attack);
    // On the opposite side, a rammer still locked on would turn to a forward x of -1.
    PlacePlayer(runtime::Vector3(-10.0f, 0.0f, 0.0f));
    Run(0.2f);
    EXPECT_NEAR(monster.GetTransform().Forward().x, 1.0f, 1e-3f) << "not locked while charging";
}

TEST_F(En_NyerudukTest, ASecondDetectionRestartsTheCycleAndDropsTheRecovery) {
    Engage();
    Run(3.1f);
    while (rammer.State == D::Attack) {
        engine.StepFrame();
    }
    ASSERT_EQ(rammer.State, D::Idle_A);
    Engage();
    EXPECT_EQ(Stares(), 2u);
    EXPECT_EQ(rammer.State, D::Idle);
    EXPECT_TRUE(rammer.Locked_Player);
    Run(1.0f);
    EXPECT_EQ(rammer.State, D::Charge) << "the 1-second stare, not the recovery's 2 + 3 seconds";
}

TEST_F(En_NyerudukTest, LosingThePlayerStopsTheCycleButNotTheMomentum) {
    Engage();
    Run(3.1f);
    ASSERT_EQ(rammer.State, D::Attack);
    trig.ContactEnded(player);
    rammer.Check_Obj(false);
    EXPECT_EQ(rammer.State, D::Idle);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(rammer.Obj.Get(), nullptr);
    // With no routine left, nothing is waiting to move the state on, while the body keeps the
    // speed of its push.
    EXPECT_EQ(rammer.RunningRoutineCount(), 0u);
    EXPECT_GT(body.GetVelocity().z, 0.5f);
    Run(8.0f);
    EXPECT_EQ(rammer.State, D::Idle) << "stays until the next detection";
    EXPECT_EQ(Stares(), 1u);
}

}  // namespace
}  // namespace sorvi::game
