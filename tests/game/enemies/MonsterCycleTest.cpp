#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/enemies/En_Ghost.h"
#include "game/enemies/En_Spider.h"
#include "game/enemies/Enemies.h"
#include "game/enemies/MonsterFixture.h"
#include "platform/render/NavMeshAgent.h"

namespace sorvi::game {
namespace {

// The three walkers side by side: what each plays on entering the chase, on attacking and when its
// attack is over. The skeleton (detection, attack range, loss) is the same.
class MonsterCycleTest;
struct Member {
    std::function<void(bool)> checkTrig;
    std::function<bool()> chasing;  // Obj is set
};

struct CycleCase {
    const char* name;
    std::function<Member(MonsterCycleTest&)> make;
    const char* onDetection;  // the animation right after the trigger detects the player
    const char* afterAttack;  // the animation one second into the attack's end
};

class MonsterCycleTest : public testing::MonsterTest, public ::testing::WithParamInterface<CycleCase> {
public:
    MonsterCycleTest()
        : MonsterTest(
              {{"Idle", 1.0f}, {"Walk", 1.0f}, {"Attack", 1.0f}, {"Attack1", 1.0f}, {"Charge", 1.0f}}) {
        bullet.AddComponent<physics::Rigidbody>().useGravity = false;
    }

    template <class W>
    Member Make(W& w) {
        w.En_Speed = 1.0f;
        w.En_Spd_Follow = 0.1f;  // slow: the player stays where the test puts it relative to the monster
        return Member{[&w](bool on) { w.CheckTrig(on); }, [&w] { return static_cast<bool>(w.Obj); }};
    }

    runtime::GameObject& bullet = engine.CreateTemplate("Bullet");
};

TEST_P(MonsterCycleTest, DetectionAttackAndLossFollowTheSharedSkeleton) {
    const CycleCase& c = GetParam();
    Member m = c.make(*this);
    engine.GetRandom().QueueDraw(2.0);  // the first idle wait
    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 4.0f));
    engine.StepFrame();

    trig.ContactBegan(player);
    m.checkTrig(true);
    EXPECT_TRUE(m.chasing());
    EXPECT_EQ(State(), c.onDetection);

    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 1.0f));  // into attack range
    engine.GetRandom().QueueDraw(0.0);                // the ghost's draw: its plain cast
    engine.StepFrame();
    EXPECT_EQ(State(), "Attack");
    PlacePlayer(runtime::Vector3(0.0f, 0.0f, 4.0f));  // out of attack range, still detected
    Run(1.05f);
    EXPECT_EQ(State(), c.afterAttack);

    trig.ContactEnded(player);
    m.checkTrig(false);
    EXPECT_FALSE(m.chasing());
    EXPECT_EQ(State(), "Idle") << "the new patrol's first step";
    m.checkTrig(false);  // a second loss changes nothing
    EXPECT_FALSE(m.chasing());
}

INSTANTIATE_TEST_SUITE_P(
    Members, MonsterCycleTest,
    ::testing::Values(CycleCase{"Walker",
                                [](MonsterCycleTest& t) { return t.Make(t.AddBehaviour<Enemies>()); }, "Idle",
                                "Walk"},
                      CycleCase{"Spider",
                                [](MonsterCycleTest& t) {
                                    En_Spider& s = t.AddBehaviour<En_Spider>();
                                    s.Nav = &t.monster.AddComponent<render::NavMeshAgent>();
                                    return t.Make(s);
                                },
                                "Charge", "Charge"},
                      CycleCase{"Ghost",
                                [](MonsterCycleTest& t) {
                                    En_Ghost& g = t.AddBehaviour<En_Ghost>();
                                    g.Obj_Bullet = &t.bullet;
                                    g.T_Bullet_Spawn = &t.monster.GetTransform();
                                    return t.Make(g);
                                },
                                "Idle", "Idle"}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::game
