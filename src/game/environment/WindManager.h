#pragma once
#include <string_view>

#include "platform/render/AnimationCurve.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector4.h"

namespace sorvi::game {

// The wind heading. Every `transitionTime` seconds a change begins that turns the heading, over
// `windTransitionTime` seconds along `windRotationCurve`, toward the heading plus a random −45..44
// degrees. The grass reads the wind as a vector (GetWindDirectionVector) whose length drops while the
// heading turns.
class WindManager : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "WindManager";

    float windDirection = 0.0f;                // radians: the heading
    render::AnimationCurve windRotationCurve;  // progress of one change over 0..1 of its time
    int32_t windTransitionTime = 4;            // seconds: duration of one change
    int32_t transitionTime = 10;               // seconds: start of one change to the next
    float windVectorBaseCoefficient = 0.05f;   // strength of the wind vector
    float previousWindDirection = 0.0f;        // radians: the heading at the previous frame
    float currentRotationSpeed = 0.0f;         // radians per frame
    bool waiting = false;                      // a change cycle is running

    // The wind as (cos, sin, 0, 0) of the heading times its strength: windVectorBaseCoefficient, less
    // the square of the rotation speed while the heading turns (|speed| > 1e-4). Writes one debug
    // line per call.
    runtime::Vector4 GetWindDirectionVector();
    // The heading in degrees; for the shader it is measured the other way round (2π − heading).
    float GetWindDirectionEuler(bool forShader) const;
    // One change of heading over `timeInSeconds`, a timed routine (see the class comment).
    runtime::Routine ChangeWindDirection(float timeInSeconds);
    // Degrees brought into 0 up to below 360: 370 gives 10, −30 gives 330, 720 gives 0.
    static float Clamp0360(float eulerAngles);

    void Update() override;
    void OnDisable() override;

private:
    runtime::Routine Wait();

    runtime::ReportedProblems mReported;
};

}  // namespace sorvi::game
