#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector3.h"
#include "platform/tween/Ease.h"

namespace sorvi::game {

// On a panel of the interface: each time the panel is shown it comes in with a short animation, either
// the panel itself growing from nothing to its size (`DiriSendiri`), or its buttons arriving one after
// another, each dropping in from above (`AnimasiPosisi`) or growing from nothing. Every option is
// designer-set; the component has no operations.
class AnimasiUI : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "AnimasiUI";

    bool AutoClose = false;       // hide on the first showing, without animating; cleared by it
    bool AnimasiPosisi = false;   // buttons drop in from above (true) or grow from nothing (false)
    bool CustomSuara = false;     // play SuaraCustom as each button starts
    bool AutoAmbilChild = false;  // take the panel's direct children as its buttons
    std::vector<runtime::Ref<runtime::GameObject>> Obj_TombolNya;  // the buttons, in order
    bool ObjDisableMode = false;  // buttons hidden until their own animation starts
    bool TungguDulu = false;      // wait WaktuTunggu before the first animation
    bool DiriSendiri = false;     // animate the panel itself instead of its buttons
    tween::Ease PilihanEase = tween::kDefaultEase;
    float WaktuTunggu = 0.0f;       // seconds: the first wait, with TungguDulu
    float WaktuLamaAnimasi = 0.0f;  // seconds: each tween's duration
    float WaktuAnimasi = 0.0f;      // seconds between the starts of consecutive buttons
    std::shared_ptr<const render::AudioClip> SuaraCustom;
    runtime::Vector3 SaveSize;  // not designer-set: the panel's scale, captured at its first showing

    // Timed routines: the buttons' entry, and the panel's own.
    runtime::Routine AnimasiTombol();
    runtime::Routine AnimasiSendiri();

    void OnEnable() override;

private:
    // Drops `button` to where its animation starts (above the panel, or scaled to nothing).
    void StartPose(runtime::GameObject& button) const;
    // The buttons still alive, in list order (OnEnable reports the entries that are not set).
    std::vector<runtime::GameObject*> Buttons() const;

    // Where a self-animating panel that drops in comes to rest (its place at the first showing).
    runtime::Vector3 mRestPosition;
    bool mHasRestPosition = false;
};

}  // namespace sorvi::game
