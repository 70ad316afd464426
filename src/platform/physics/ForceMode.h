#pragma once

namespace sorvi::physics {

// How AddForce reads its vector, over one fixed step of dt seconds on a body of mass m.
enum class ForceMode {
    Force,           // newtons: velocity changes by F / m * dt at the next step
    Acceleration,    // m/s^2, mass ignored: velocity changes by a * dt at the next step
    Impulse,         // newton-seconds: velocity changes by J / m at once
    VelocityChange,  // m/s, mass ignored: velocity changes by dv at once
};

// The 2D forms.
enum class ForceMode2D {
    Force,    // newtons, spread over the next step
    Impulse,  // newton-seconds, at once
};

}  // namespace sorvi::physics
