#pragma once

namespace sorvi::runtime {

// Where packages hook their per-frame work (see docs/runtime.md for the whole frame).
enum class Phase {
    Input,      // after the frame's input is applied (the joystick's axes)
    FixedStep,  // after FixedUpdate, once per fixed step (the physics step, then contacts)
    Tweens,     // after the routines (value animation)
    Draw,       // after LateUpdate (cameras)
};

// The priorities of the packages' systems within their phase (lower runs first; equal priorities run
// in the order they were added). They are kept in this one table so that the order of a phase reads at
// a glance and never depends on which service happened to be made first.
namespace system_priority {
inline constexpr int kJoysticks = 0;    // Input: the joysticks read this frame's axes
inline constexpr int kAdverts = 100;    // Input: simulated adverts deliver their due answers
inline constexpr int kPhysics3D = 0;    // FixedStep: the 3D step and its contact events
inline constexpr int kPhysics2D = 100;  // FixedStep: the 2D step and its trigger events
inline constexpr int kTweens = 0;       // Tweens
inline constexpr int kCameras = 0;      // Draw
}  // namespace system_priority

}  // namespace sorvi::runtime
