#include "game/environment/WindManager.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::game {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kFullTurn = 6.2831855f;  // radians
constexpr float kTurningSpeed = 1e-4f;   // radians per frame: slower counts as still
constexpr int kLeastTurn = -45;          // degrees, the change drawn from [kLeastTurn, kMostTurn)
constexpr int kMostTurn = 45;

// `to − from` brought into the range above −180 up to 180 (units of degrees). The headings are
// radians, so for headings from 0 to 2π this is `to − from` itself: the heading may take the long
// way round, which the wind has always done.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}
}  // namespace

float WindManager::Clamp0360(float eulerAngles) {
    float result = eulerAngles - std::ceil(eulerAngles / 360.0f) * 360.0f;
    if (result < 0.0f) {
        result += 360.0f;
    }
    // A tiny negative angle plus 360 rounds to 360 in float: that heading is 0.
    return result >= 360.0f ? 0.0f : result;
}

float WindManager::GetWindDirectionEuler(bool forShader) const {
    return forShader ? (kFullTurn - windDirection) * kRadiansToDegrees : windDirection * kRadiansToDegrees;
}

runtime::Vector4 WindManager::GetWindDirectionVector() {
    const float s = currentRotationSpeed;
    const bool turning = s < -kTurningSpeed || s > kTurningSpeed;
    const float coefficient = turning ? windVectorBaseCoefficient - s * s : windVectorBaseCoefficient;
    GetEngine().GetLog().Write("Current coefficient: " + runtime::DecimalText(coefficient) +
                               ", Current rotation speed: " + runtime::DecimalText(s) +
                               ", rotating?: " + (turning ? "True" : "False"));
    return {coefficient * std::cos(windDirection), coefficient * std::sin(windDirection), 0.0f, 0.0f};
}

void WindManager::Update() {
    if (!waiting) {
        StartRoutine(Wait());
    }
    currentRotationSpeed = windDirection - previousWindDirection;
    previousWindDirection = windDirection;
}

void WindManager::OnDisable() {
    // Hiding the object ends the cycle's routine; a flag left set would keep the wind still for good
    // once the object is shown again. Disabling only the component leaves the routine running.
    if (!GetGameObject().IsActiveInHierarchy()) {
        waiting = false;
    }
}

runtime::Routine WindManager::Wait() {
    waiting = true;
    StartRoutine(ChangeWindDirection(static_cast<float>(windTransitionTime)));
    co_await runtime::Seconds(static_cast<float>(transitionTime));
    waiting = false;
}

runtime::Routine WindManager::ChangeWindDirection(float timeInSeconds) {
    const float start = windDirection;
    const int k = GetEngine().GetRandom().Range(kLeastTurn, kMostTurn);
    const float target = Clamp0360(GetWindDirectionEuler(false) + static_cast<float>(k)) * kDegreesToRadians;
    const float d = DeltaAngle(start, target);
    // A change of no length (or a negative or not-a-number one) would never reach its end: it takes
    // its first step and ends.
    const bool timed = timeInSeconds > 0.0f && std::isfinite(timeInSeconds);
    if (timed) {
        mReported.Forget("duration");
    } else {
        mReported.Report(GetEngine().GetLog(), "duration", [&] {
            return Describe() + ": a change of heading must last more than 0 seconds, found " +
                   runtime::FloatText(timeInSeconds) + "; each change takes one step";
        });
    }
    float t = 0.0f;
    while (true) {
        const float c = std::clamp(windRotationCurve.Evaluate(t), 0.0f, 1.0f);
        windDirection = start + d * c;
        if (!timed) {
            co_return;
        }
        co_await runtime::NextFrame();
        t += GetEngine().GetTime().DeltaTime() / timeInSeconds;
        if (t >= 1.0f) {
            co_return;
        }
    }
}

}  // namespace sorvi::game
