/*
 * Checks an enemy that moves through a navigation agent: the spider picks states and destinations,
 * and the agent does the walking. Spider() fixes the random draws and runs the first frame, after
 * which the tests follow the patrol, the chase, the attack and the loss of the player. They
 * compare the spider's state with the agent's speed, path and enabled flag, since the two must
 * change together. The last test leaves the agent unassigned.
 */
#include <gtest/gtest.h>

#include "game/enemies/En_Spider.h"
#include "game/enemies/MonsterFixture.h"
#include "platform/render/NavMeshAgent.h"

namespace sorvi::game {
namespace {

using D = En_Spider::Data;

class En_SpiderTest : public testing::MonsterTest {
protected:
    En_SpiderTest() : MonsterTest({{"Idle", 1.0f}, {"Walk", 1.0f}, {"Attack", 1.0f}, {"Charge", 1.0f}}) {}

    // A spider at (0, 2, 0) whose agent stops within 0.5 units; its first idle wait is 1 s and its
    // first destination 4 units along +z.
    En_Spider& Spider() {
        monster.GetTransform().SetPosition(runtime::Vector3(0.0f, 2.0f, 0.0f));
        nav.stoppingDistance = 0.5f;
        nav.acceleration = 100.0f;
        En_Spider& s = AddBehaviour<En_Spider>();
        s.Nav = &nav;
        s.En_Speed = 2.0f;
        s.En_Spd_Follow = 5.0f;
        // Draws are used up in this order: the idle wait of 1 s, then the x and z offsets 0 and 4,
        // which turn the start (0, 2, 0) into the target (0, 2, 4).
        for (double draw : {1.0, 0.0, 4.0}) {
            engine.GetRandom().QueueDraw(draw);
        }
        PlacePlayer(runtime::Vector3(50.0f, 0.0f, 0.0f));
        engine.StepFrame();
        return s;
    }

    render::NavMeshAgent& nav = monster.AddComponent<render::NavMeshAgent>();
};

TEST_F(En_SpiderTest, PatrolChoosesThenWalksWithTheAgentUntilItRests) {
    En_Spider& s = Spider();
    EXPECT_EQ(s.State, D::Idle);
    EXPECT_TRUE(nav.IsEnabled());
    Run(1.0f);
    EXPECT_EQ(s.Pos_Target, runtime::Vector3(0.0f, 2.0f, 4.0f));
    EXPECT_EQ(s.State, D::Idle) << "0.05 s pass between choosing and walking";
    Run(0.05f);
    EXPECT_EQ(s.State, D::Walk);
    EXPECT_EQ(State(), "Walk");
    engine.StepFrame();
    EXPECT_FLOAT_EQ(nav.speed, 2.0f);
    EXPECT_EQ(nav.GetDestination(), runtime::Vector3(0.0f, 2.0f, 4.0f));

    // The agent has 4 - 0.5 = 3.5 units to cover at 2 per second, about 1.75 s, so 3 s leaves time
    // to stop.
    Run(3.0f);
    EXPECT_EQ(s.State, D::Idle) << "at rest within the stopping distance: a new patrol";
    EXPECT_NEAR(Position(monster).z, 3.5f, 0.1f);
    EXPECT_NEAR(Position(monster).y, 2.0f, 1e-4f);
}

TEST_F(En_SpiderTest, ArrivingWhileTheAgentStillMovesKeepsWalkingUntilItsVelocityIsZero) {
    En_Spider& s = Spider();
    nav.acceleration = 1.0f;  // brakes slowly: it passes into the stopping distance still moving
    Run(1.1f);
    ASSERT_EQ(s.State, D::Walk);
    bool sawMovingInside = false;
    for (int frame = 0; frame < 600 && s.State == D::Walk; ++frame) {
        engine.StepFrame();
        // Such a frame shows that distance alone does not end the walk: the agent is inside the
        // stopping distance but still moving. HasPath keeps out readings taken without a path.
        if (s.State == D::Walk && nav.RemainingDistance() <= nav.stoppingDistance &&
            nav.Velocity().SqrMagnitude() > 0.0f && nav.HasPath()) {
            sawMovingInside = true;
        }
    }
    EXPECT_TRUE(sawMovingInside);
    EXPECT_EQ(s.State, D::Idle);
}

TEST_F(En_SpiderTest, ChargesWithTheAgentAndStopsItToAttack) {
    En_Spider& s = Spider();
    PlacePlayer(runtime::Vector3(0.0f, 2.0f, 6.0f));
    Enter(s);
    EXPECT_EQ(s.State, D::Charge);
    EXPECT_EQ(State(), "Charge");
    engine.StepFrame();
    EXPECT_FLOAT_EQ(nav.speed, 5.0f);
    EXPECT_EQ(nav.GetDestination(), runtime::Vector3(0.0f, 2.0f, 6.0f));

    // At 5 units per second the gap of 6 closes well within 2 s.
    Run(2.0f);
    EXPECT_EQ(s.State, D::Attack) << "in attack range";
    EXPECT_EQ(State(), "Attack");
    EXPECT_FLOAT_EQ(nav.speed, 0.0f);
    PlacePlayer(runtime::Vector3(0.0f, 2.0f, 20.0f));
    Run(1.0f);
    EXPECT_EQ(s.State, D::Charge);
    EXPECT_EQ(State(), "Charge");
    EXPECT_FLOAT_EQ(nav.speed, 5.0f);
}

TEST_F(En_SpiderTest, LosingThePlayerStopsTheAgentAndThePatrolEnablesItAgain) {
    En_Spider& s = Spider();
    PlacePlayer(runtime::Vector3(0.0f, 2.0f, 6.0f));
    Enter(s);
    Run(0.5f);
    // Drops the patrol draws Spider() queued and left unused, which the new patrol would otherwise
    // take as its idle wait.
    engine.GetRandom().ClearQueue();
    engine.GetRandom().QueueDraw(1.0);
    trig.ContactEnded(player);
    s.CheckTrig(false);
    // No frame runs between CheckTrig and these checks, so the agent is switched off and on again
    // within that call.
    EXPECT_TRUE(nav.IsEnabled()) << "disabled, then the patrol's first step enables it";
    EXPECT_EQ(nav.HasPath(), false) << "disabling dropped the chase's destination";
    EXPECT_EQ(s.State, D::Idle);
    EXPECT_EQ(s.Obj.Get(), nullptr);
}

TEST_F(En_SpiderTest, WithoutAnAgentItReportsOnceAndStillChangesState) {
    monster.GetTransform().SetPosition(runtime::Vector3());
    En_Spider& s = AddBehaviour<En_Spider>();
    engine.StepFrame();
    // Many frames pass without an agent, yet a single error line is expected.
    Run(2.5f);
    EXPECT_EQ(s.State, D::Walk);
    errors.Expect({"Monster (En_Spider): Nav is not set; that step is skipped"});
}

}  // namespace
}  // namespace sorvi::game
