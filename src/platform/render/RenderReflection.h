#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::render {

// Declares the render package's components, enums, records and asset kinds in the reflection tables:
// asset kinds "animator", "audioclip", "material", "gradient", "curve"; records Gradient,
// GradientColorKey, GradientAlphaKey, AnimationCurve, Keyframe; enums LightType, AnimatorParameterType.
void RegisterRender(reflect::Registry& registry);

}  // namespace sorvi::render
