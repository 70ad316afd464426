/*
 * Fires bullets from a turret and follows one through launch, turning and removal. The turret
 * faces +x while the player stands at +z, so the launch direction and the later aim cannot be
 * confused. SpawnPeluru looks up the player by tag, copies the bullet template at the spawn point
 * and leaves the rest to the frames that follow. If the player or the template is missing, it
 * writes an error line and makes no bullet.
 */
#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "game/enemies/Musuh_Nembak.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

class Musuh_NembakTest : public ::testing::Test {
protected:
    Musuh_NembakTest() {
        bullet.SetTag("Bullet");
        bullet.AddComponent<physics::SphereCollider>().isTrigger = true;
        bullet.AddComponent<physics::Rigidbody>().useGravity = false;
        player.SetTag("Player");
        player.GetTransform().SetPosition(runtime::Vector3(0.0f, 0.0f, 10.0f));
        turret.GetTransform().SetEulerAngles(runtime::Vector3(0.0f, 90.0f, 0.0f));
        // The turret's yaw of 90 degrees turns local +z into world +x, so this offset ends up at
        // (1, 1, 0) in the world.
        spawn.GetTransform().SetLocalPosition(runtime::Vector3(0.0f, 1.0f, 1.0f));
        muzzle.Obj_Bullet = &bullet;
        muzzle.T_Bullet_Spawn = &spawn.GetTransform();
        muzzle.KecepatanPeluru = 300.0f;
        engine.StepFrame();
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& bullet = engine.CreateTemplate("Bullet");
    runtime::GameObject& player = engine.CreateObject("Player");
    runtime::GameObject& turret = engine.CreateObject("Turret");
    runtime::GameObject& spawn = engine.CreateObject("Spawn", &turret.GetTransform());
    Musuh_Nembak& muzzle = turret.AddComponent<Musuh_Nembak>();
};

TEST_F(Musuh_NembakTest, AShotStartsAtTheSpawnPointWithTheTurretsFacingAndLivesFiveSeconds) {
    muzzle.SpawnPeluru();
    EXPECT_EQ(muzzle.Obj.Get(), &player.GetTransform());
    // The template carries the same tag, so a count of one also shows that the search does not
    // return templates.
    std::vector<runtime::GameObject*> shots = engine.FindObjectsWithTag("Bullet");
    ASSERT_EQ(shots.size(), 1u);
    runtime::Ref<runtime::GameObject> shot(shots[0]);
    EXPECT_EQ(shot->GetTransform().GetParent(), nullptr);
    const runtime::Vector3 at = shot->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    engine.StepFrame(0.02f);
    const runtime::Vector3 v = shot->GetComponent<physics::Rigidbody>()->GetVelocity();
    // A force acting for one fixed step on a mass of 1 gives a speed of force times step: a step
    // of 0.02 s would give 6. A force repeated in every step would exceed this.
    EXPECT_NEAR(v.x, 300.0f * engine.GetTime().FixedDeltaTime(), 1e-2f)
        << "one force along the turret's facing";
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    for (int frame = 0; frame < 10; ++frame) {
        engine.StepFrame(0.02f);
    }
    // The aim is taken from the starting point, (0, 0, 10) - (1, 1, 0) = (-1, -1, 10), and not
    // from where the bullet has flown since.
    const runtime::Vector3 aim = (player.GetTransform().GetPosition() - at).Normalized();
    EXPECT_NEAR(runtime::Vector3::Dot(shot->GetTransform().Forward(), aim), 1.0f, 1e-4f)
        << "turned towards the player, as seen from where it started, within 0.1 s";
    // With the 11 frames before, this makes 261 frames of 0.02 s, or 5.22 s, which is past the
    // bullet's five seconds.
    for (int frame = 0; frame < 250; ++frame) {
        engine.StepFrame(0.02f);
    }
    EXPECT_FALSE(shot);
}

// Each call lacks exactly one thing, so each error line can be matched to its cause; the tag is
// restored before the template is taken away.
TEST_F(Musuh_NembakTest, WithoutAPlayerOrATemplateNoBulletIsMade) {
    player.SetTag("Untagged");
    muzzle.SpawnPeluru();
    player.SetTag("Player");
    muzzle.Obj_Bullet = nullptr;
    muzzle.SpawnPeluru();
    EXPECT_TRUE(engine.FindObjectsWithTag("Bullet").empty());
    errors.Expect({"Turret (Musuh_Nembak): no bullet fired: no object tagged Player",
                   "Turret (Musuh_Nembak): no bullet fired: Obj_Bullet is not set"});
}

}  // namespace
}  // namespace sorvi::game
