/*
 * Holds the steps the monsters share: choosing a wander point, querying sensors, playing animator
 * states, moving by step or by tween, and firing a bullet. The functions keep no state; callers
 * pass in their component, parts and problem record. The sensor and animator steps report a null
 * part under its field name and are skipped, and they forget the report once the part is there, so
 * a later loss is reported again.
 */
#include "game/enemies/MonsterParts.h"

#include <cmath>
#include <string>

#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"
#include "platform/sensor/Sensor.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
constexpr float kWalkTurnSeconds = 1.0f;

void ReportMissing(const runtime::Component& who, std::string_view field,
                   runtime::ReportedProblems& reported) {
    // The lambda captures by reference, so it is valid only while this call is running.
    reported.Report(who.GetEngine().GetLog(), field, [&] {
        return who.Describe() + ": " + std::string(field) + " is not set; that step is skipped";
    });
}
}  // namespace

runtime::Vector3 NewWanderDestination(runtime::Random& random, runtime::Vector3 centre) {
    // The draws land in a square around centre, not around the current position, so repeated walks
    // do not drift away. Separate variables fix the order of the two draws, which constructor
    // arguments would leave open.
    const float r1 = random.Range(-kWanderReach, kWanderReach);
    const float r2 = random.Range(-kWanderReach, kWanderReach);
    return runtime::Vector3(centre.x + r1, centre.y, centre.z + r2);
}

runtime::GameObject* NearestPlayer(const runtime::Component& who, sensor::Sensor* sensor,
                                   std::string_view field, runtime::ReportedProblems& reported) {
    if (sensor == nullptr) {
        ReportMissing(who, field, reported);
        return nullptr;
    }
    reported.Forget(field);
    return sensor->GetNearestWithTag("Player");
}

bool Detects(const runtime::Component& who, sensor::Sensor* sensor, std::string_view field,
             const runtime::GameObject* object, runtime::ReportedProblems& reported) {
    if (sensor == nullptr) {
        ReportMissing(who, field, reported);
        return false;
    }
    reported.Forget(field);
    return sensor->IsDetected(object);
}

void PlayState(const runtime::Component& who, render::Animator* anim, std::string_view state,
               runtime::ReportedProblems& reported) {
    if (anim == nullptr) {
        ReportMissing(who, "anim", reported);
        return;
    }
    reported.Forget("anim");
    anim->Play(state);
}

float PlayingClipLength(const render::Animator* anim) {
    // Unlike in PlayState, a missing animator is not reported; the length is then zero.
    return anim == nullptr ? 0.0f : anim->CurrentClipLength();
}

void ChaseStep(runtime::Transform& self, const runtime::Transform& target, float speed, float deltaTime) {
    const runtime::Vector3 goal = target.GetPosition();
    // MoveTowards does not overshoot: at 3 units per second and 0.02 seconds the step is 0.06, but
    // with 0.04 left it lands on the goal.
    self.SetPosition(runtime::Vector3::MoveTowards(self.GetPosition(), goal, speed * deltaTime));
    self.LookAt(goal);
}

bool UsableSpeed(const runtime::Component& who, float speed, std::string_view field,
                 runtime::ReportedProblems& reported) {
    // The walk's duration is a distance divided by this speed, so zero would never finish and
    // infinity would take no time. NaN fails the comparison.
    if (speed > 0.0f && std::isfinite(speed)) {
        reported.Forget(field);
        return true;
    }
    reported.Report(who.GetEngine().GetLog(), field, [&] {
        return who.Describe() + ": " + std::string(field) + " is " + runtime::FloatText(speed) +
               "; it must be above 0 to time a walk, so the walk is skipped";
    });
    return false;
}

float StartTweenWalk(runtime::Transform& self, runtime::Vector3 destination, float speed) {
    const float d = runtime::Vector3::Distance(self.GetPosition(), destination);
    tween::Tweens& tweens = self.GetEngine().GetService<tween::Tweens>();
    tweens.LookAt(self, destination, kWalkTurnSeconds);
    // The speed must have passed UsableSpeed. The turn lasts one second whatever the distance, so
    // a walk of 1 unit at 2 units per second is over after 0.5 seconds, before the turn is.
    tweens.Move(self, destination, d / speed);
    return d;
}

runtime::GameObject* FireBullet(const runtime::Component& who, const runtime::GameObject* bullet,
                                const runtime::Transform* muzzle, runtime::Quaternion rotation,
                                runtime::Vector3 aimPoint, float lookSeconds, float force) {
    runtime::Engine& engine = who.GetEngine();
    // With both missing, Obj_Bullet alone is named.
    const char* missing = bullet == nullptr ? "Obj_Bullet" : muzzle == nullptr ? "T_Bullet_Spawn" : nullptr;
    if (missing != nullptr) {
        engine.GetLog().Error(who.Describe() + ": no bullet fired: " + missing + " is not set");
        return nullptr;
    }
    runtime::GameObject& copy = engine.Instantiate(*bullet, muzzle->GetPosition(), rotation);
    runtime::Transform& transform = copy.GetTransform();
    engine.GetService<tween::Tweens>().LookAt(transform, aimPoint, lookSeconds);
    if (physics::Rigidbody* body = copy.GetComponent<physics::Rigidbody>()) {
        // The direction is read once here, so later turning by the tween does not change the push.
        body->AddForce(transform.Forward() * force, physics::ForceMode::Force);
    } else {
        engine.GetLog().Error(who.Describe() + ": the bullet " + copy.GetName() +
                              " has no Rigidbody; it is not pushed");
    }
    // Also reached without a Rigidbody, so an unpushed copy is removed too; callers must not use
    // the returned pointer beyond this delay.
    engine.Destroy(copy, kBulletLife);
    return &copy;
}

}  // namespace sorvi::game
