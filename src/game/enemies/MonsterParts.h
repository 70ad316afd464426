#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::render {
class Animator;
}
namespace sorvi::sensor {
class Sensor;
}

namespace sorvi::game {

// What the monster behaviours share: wandering, chasing, animation requests and bullet shots.

// Half the side of the square around the wander centre where destinations are drawn, world units.
inline constexpr float kWanderReach = 10.0f;

// A wander destination: the centre moved by two independent draws in [-10, 10] along x and z; the
// height stays the centre's (x is drawn first).
runtime::Vector3 NewWanderDestination(runtime::Random& random, runtime::Vector3 centre);

// The nearest object tagged "Player" that `sensor` detects; null when none is, or when `sensor` is
// not set (then one error line naming `who` and `field`, once until the sensor is set).
runtime::GameObject* NearestPlayer(const runtime::Component& who, sensor::Sensor* sensor,
                                   std::string_view field, runtime::ReportedProblems& reported);

// Whether `sensor` detects `object`; false (and one error line, once) when the sensor is not set.
bool Detects(const runtime::Component& who, sensor::Sensor* sensor, std::string_view field,
             const runtime::GameObject* object, runtime::ReportedProblems& reported);

// Plays the animator state `state`; without an animator, one error line naming `who` (once until the
// animator is set) and nothing else.
void PlayState(const runtime::Component& who, render::Animator* anim, std::string_view state,
               runtime::ReportedProblems& reported);

// The length in seconds of the clip playing on layer 0; 0 without an animator.
float PlayingClipLength(const render::Animator* anim);

// One frame of a straight chase: moves `self` towards `target` by at most `speed` x frame time (all
// three axes, no physics), then turns it to look at `target`.
void ChaseStep(runtime::Transform& self, const runtime::Transform& target, float speed, float deltaTime);

// Whether a wandering speed can time a walk (above 0 and finite); otherwise one error line naming `who`
// (once until the speed is usable) and the walk is skipped.
bool UsableSpeed(const runtime::Component& who, float speed, std::string_view field,
                 runtime::ReportedProblems& reported);

// Starts a tween walk to `destination`: a look-at turn over 1 second and a move at `speed`. Returns the
// distance d; the move takes d / speed seconds.
float StartTweenWalk(runtime::Transform& self, runtime::Vector3 destination, float speed);

// One bullet: a copy of `bullet` at the muzzle's position with `rotation`, at the scene's root, turned by
// a look-at tween towards `aimPoint` over `lookSeconds`, pushed once (a force over the next physics
// step) along the facing it has when made, by `force`, and destroyed 5 seconds later. Null, with one
// error line naming `who`, when the template or the muzzle is not set; a copy without a rigid body
// flies nowhere (one error line) and is still removed.
runtime::GameObject* FireBullet(const runtime::Component& who, const runtime::GameObject* bullet,
                                const runtime::Transform* muzzle, runtime::Quaternion rotation,
                                runtime::Vector3 aimPoint, float lookSeconds, float force);

// Seconds a fired bullet lives.
inline constexpr float kBulletLife = 5.0f;

}  // namespace sorvi::game
