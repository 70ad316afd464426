/*
 * Fills the reflection tables with what data files may name in the render package: enum spellings,
 * record fields, asset kinds, and component fields and methods. RegisterRender runs the value
 * types first through RegisterValues, then lists the components, whose fields use several of those
 * types. Each entry pairs a text name with a member pointer, so renaming a C++ member leaves
 * existing data readable, while changing a string here changes the data format. A member left out
 * of these lists has no name in the tables.
 */
#include "platform/render/RenderReflection.h"

#include "platform/reflect/RecordReader.h"
#include "platform/reflect/Registry.h"
#include "platform/render/ActivationEvents.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorEvent.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssetReaders.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"
#include "platform/render/TextMesh.h"

namespace sorvi::render {

namespace {

void RegisterValues(reflect::Registry& registry) {
    // The strings are the spellings data uses, and each is tied to its enumerator explicitly, so
    // reordering the enum does not change what a file means.
    registry.Enum<LightType>(
        "LightType",
        {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
    registry.Enum<AnimatorParameterType>("AnimatorParameterType",
                                         {{"Bool", AnimatorParameterType::Bool},
                                          {"Int", AnimatorParameterType::Int},
                                          {"Float", AnimatorParameterType::Float},
                                          {"Trigger", AnimatorParameterType::Trigger}});
    // Key records are listed ahead of the Gradient record, which holds lists of them; colour and
    // alpha have separate keys, so the two can change at different times.
    registry.Record<GradientColorKey>("GradientColorKey")
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    registry.Record<GradientAlphaKey>("GradientAlphaKey")
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    registry.Record<Gradient>("Gradient")
        .Field("colorKeys", &Gradient::colorKeys)
        .Field("alphaKeys", &Gradient::alphaKeys);
    registry.Record<Keyframe>("Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    registry.Record<AnimationCurve>("AnimationCurve").Field("keys", &AnimationCurve::keys);

    // These three kinds have hand-written readers because their data needs checks beyond matching
    // fields, such as refusing an animator definition with problems or a material property name
    // used twice. They return null on a problem.
    registry.AssetKind<AnimatorDefinition>("animator", ReadAnimatorDefinition);
    registry.AssetKind<AudioClip>("audioclip", ReadAudioClip);
    registry.AssetKind<Material>("material", ReadMaterial);
    // Gradients and curves need no reader of their own: RecordReader is instantiated on the type
    // whose fields were listed above, so a field added to that record also belongs to the asset
    // format.
    registry.AssetKind<Gradient>("gradient", reflect::RecordReader<Gradient>());
    registry.AssetKind<AnimationCurve>("curve", reflect::RecordReader<AnimationCurve>());
}

}  // namespace

// Components are registered by type alone, without the text name that enums and records pass;
// those such as Slider and Renderer carry theirs in kClassName.
void RegisterRender(reflect::Registry& registry) {
    RegisterValues(registry);

    // The definition goes straight into the animator, as one given to its constructor: checked on
    // first use (the reader has already refused broken ones).
    registry.Class<Animator>()
        .Field("definition", &Animator::mDefinition)
        .Method("Play", &Animator::PlayNamed)
        .Method("SetTrigger", &Animator::SetTriggerNamed)
        .Method("ResetTrigger", &Animator::ResetTriggerNamed);
    registry.Class<NavMeshAgent>()
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    registry.Class<AudioSource>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Method("Play", &AudioSource::Play)
        .Method("SetVolume", &AudioSource::SetVolume);
    registry.Class<ParticleSystem>().Method("Play", &ParticleSystem::Play);
    registry.Class<LineRenderer>()
        .Field("positions", &LineRenderer::positions)
        .Method("SetPositionCount", &LineRenderer::SetPositionCount);
    registry.Class<Image>()
        .Field("color", &Image::color)
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Method("SetFillAmount", &Image::SetFillAmount);
    registry.Class<Text>().Field("text", &Text::text);
    registry.Class<TextMesh>().Field("text", &TextMesh::text).Field("color", &TextMesh::color);
    // The "value" field is tied to the raw member, and GetValue clamps it on reading: with bounds
    // 0 to 1, a stored 3 reads as 1. Calling SetValue instead clamps first and runs the listeners
    // and bindings if the result differs. "onValueChanged" in data means the designer bindings,
    // not the C++ event of the same name, which has no entry here.
    registry.Class<Slider>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChangedBindings)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    // "onClick" likewise names the bindings member. The lambda gives the registry a uniform way to
    // click, passing on whatever Click returns.
    registry.Class<Button>().Field("onClick", &Button::onClickBindings).Clickable([](Button& b) {
        return b.Click();
    });
    registry.Class<ActivationEvents>()
        .Field("onEnable", &ActivationEvents::onEnable)
        .Method("Show", &ActivationEvents::Show)
        .Method("Hide", &ActivationEvents::Hide);
    registry.Class<AnimatorEvent>()
        .Field("state", &AnimatorEvent::state)
        .Field("normalizedTime", &AnimatorEvent::normalizedTime)
        .Field("onEvent", &AnimatorEvent::onEvent);
    registry.Class<Camera>().Field("farClipPlane", &Camera::farClipPlane);
    registry.Class<Light>()
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity);
    // The whole list is exposed, while Renderer's own accessors work on its first entry.
    registry.Class<Renderer>().Field("sharedMaterials", &Renderer::sharedMaterials);
    // Awake copies exactly these five members into the engine's RenderSettings, so a value set
    // from data has to be in place before the component wakes; a later change stays in the
    // component.
    registry.Class<SceneRenderSettings>()
        .Field("ambientLight", &SceneRenderSettings::ambientLight)
        .Field("fog", &SceneRenderSettings::fog)
        .Field("fogColor", &SceneRenderSettings::fogColor)
        .Field("skybox", &SceneRenderSettings::skybox)
        .Field("sun", &SceneRenderSettings::sun);
}

}  // namespace sorvi::render
