/*
 * Lets headers name render types in pointers, references and function declarations without
 * including their definitions. Code that creates one, reads its members or derives from it needs
 * the full header, and template parameter lists here must match the definitions.
 */
#pragma once
// Forward declarations of the render package, to keep headers cheap to include.

namespace sorvi::render {
class Animator;
class AssetStore;
class AudioService;
class AudioSource;
class Button;
class Camera;
class CameraService;
class Image;
class Light;
class LineRenderer;
class Material;
class NavMeshAgent;
class ParticleSystem;
class RenderSettings;
class Renderer;
class Slider;
class StateBehaviour;
class Text;
class TextMesh;
struct AnimationCurve;
struct AnimatorDefinition;
struct AnimatorParameterDefinition;
struct AnimatorStateDefinition;
struct AnimatorStateInfo;
struct AudioClip;
struct Gradient;
struct GradientAlphaKey;
struct GradientColorKey;
struct Keyframe;
struct SoundPlay;
template <class... Args>
class Event;
template <class Derived>
class StateBehaviourOf;
}  // namespace sorvi::render
