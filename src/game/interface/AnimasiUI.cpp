/*
 * Plays a panel's opening animation each time it is enabled, either on the panel itself
 * (DiriSendiri) or on its listed buttons one after another. OnEnable sets a start pose, raised by
 * the drop height or scaled to zero, and a routine then tweens to the resting state. The panel's
 * own size and position have to be captured before that pose is set, since the tweens return to
 * them. AutoClose turns one enable into mere preparation that ends with the panel inactive.
 */
#include "game/interface/AnimasiUI.h"

#include <algorithm>
#include <string>

#include "game/core/Instance.h"
#include "game/interface/KumpulanSuara.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
constexpr float kDropHeight = 700.0f;   // how far above the panel a dropping button starts
// Compared with a squared length, so it stands for a length of 0.00001.
constexpr float kZeroSquared = 1e-10f;  // a SaveSize this short counts as not yet captured
}  // namespace

std::vector<runtime::GameObject*> AnimasiUI::Buttons() const {
    std::vector<runtime::GameObject*> buttons;
    for (const auto& button : Obj_TombolNya) {
        if (runtime::GameObject* object = button.Get()) {
            buttons.push_back(object);
        }
    }
    return buttons;
}

void AnimasiUI::StartPose(runtime::GameObject& button) const {
    runtime::Transform& panel = GetTransform();
    if (AnimasiPosisi) {
        button.GetTransform().SetLocalPosition(
            {panel.GetLocalRotation().x, panel.GetLocalPosition().y + kDropHeight, 0.0f});
    } else {
        button.GetTransform().SetLocalScale(runtime::Vector3::Zero());
    }
}

void AnimasiUI::OnEnable() {
    StopAllRoutines();
    runtime::Transform& panel = GetTransform();
    if (AutoAmbilChild) {
        for (size_t i = 0; i < panel.ChildCount(); ++i) {
            runtime::GameObject& child = panel.GetChild(i).GetGameObject();
            // Keeps a child that is already in the list, perhaps from an earlier enable, from
            // being added and animated twice.
            const bool listed = std::any_of(Obj_TombolNya.begin(), Obj_TombolNya.end(),
                                            [&](const auto& button) { return button.Get() == &child; });
            if (!listed) {
                Obj_TombolNya.emplace_back(&child);
            }
        }
    }
    for (size_t i = 0; i < Obj_TombolNya.size(); ++i) {
        if (!Obj_TombolNya[i]) {
            GetEngine().GetLog().Error(Describe() + ": Obj_TombolNya[" + std::to_string(i) +
                                       "] is not set; that button is left out");
        }
    }
    // Has to run before the scale is zeroed below. A SaveSize already set is kept, so an enable in
    // the middle of a tween does not record a partial scale as the full size.
    if (SaveSize.SqrMagnitude() < kZeroSquared) {
        SaveSize = panel.GetLocalScale();
    }
    if (DiriSendiri) {
        if (AnimasiPosisi) {
            // The panel drops in from above its place and comes back to it, at its own size.
            if (!mHasRestPosition) {
                // Captured once, as a later enable may find the panel in mid-drop. With a rest
                // height of 50 it starts at 750; recapturing at 400 would make 400 the new rest
                // and 1100 the start.
                mRestPosition = panel.GetLocalPosition();
                mHasRestPosition = true;
            }
            panel.SetLocalPosition(mRestPosition + runtime::Vector3{0.0f, kDropHeight, 0.0f});
        } else {
            panel.SetLocalScale(runtime::Vector3::Zero());
        }
        StartRoutine(AnimasiSendiri());
    } else {
        if (!AutoClose) {
            StartRoutine(AnimasiTombol());
        }
        for (runtime::GameObject* button : Buttons()) {
            StartPose(*button);
            if (ObjDisableMode) {
                button->SetActive(false);
            }
        }
    }
    if (AutoClose) {
        // Cleared so that the next enable plays the animation instead of closing again. The
        // StopAllRoutines below also drops AnimasiSendiri, which is started above even when
        // AutoClose is set.
        AutoClose = false;
        GetGameObject().SetActive(false);
        StopAllRoutines();
    }
}

runtime::Routine AnimasiUI::AnimasiTombol() {
    for (runtime::GameObject* button : Buttons()) {
        StartPose(*button);
    }
    if (TungguDulu) {
        co_await runtime::Seconds(WaktuTunggu);
    }
    co_await runtime::Seconds(0.0f);
    auto& tweens = GetEngine().GetService<tween::Tweens>();
    // By index, re-reading the list after every wait: a button may be gone by its turn.
    for (size_t i = 0; i < Obj_TombolNya.size(); ++i) {
        runtime::GameObject* button = Obj_TombolNya[i].Get();
        if (button == nullptr) {
            continue;
        }
        if (CustomSuara) {
            if (KumpulanSuara* player = Published<KumpulanSuara>(GetEngine(), Describe() + ": CustomSuara")) {
                player->PlaySuara(SuaraCustom);
            }
        }
        if (ObjDisableMode) {
            button->SetActive(true);
        }
        runtime::Transform& t = button->GetTransform();
        if (AnimasiPosisi) {
            tweens.MoveLocal(t, runtime::Vector3::Zero(), WaktuLamaAnimasi).SetEase(PilihanEase);
        } else {
            tweens.Scale(t, runtime::Vector3::One(), WaktuLamaAnimasi).SetEase(PilihanEase);
        }
        // This is the gap between starts, not the tween's length, so buttons can overlap: with
        // WaktuAnimasi 0.1 and WaktuLamaAnimasi 0.3, the third starts 0.2 s after the first and
        // ends at 0.5 s. An unset entry is skipped without a gap.
        co_await runtime::Seconds(WaktuAnimasi);
    }
}

runtime::Routine AnimasiUI::AnimasiSendiri() {
    if (TungguDulu) {
        co_await runtime::Seconds(WaktuTunggu);
    }
    auto& tweens = GetEngine().GetService<tween::Tweens>();
    runtime::Transform& panel = GetTransform();
    if (DiriSendiri && AnimasiPosisi && mHasRestPosition) {
        tweens.MoveLocal(panel, mRestPosition, WaktuLamaAnimasi).SetEase(PilihanEase);
    }
    tweens.Scale(panel, SaveSize, WaktuLamaAnimasi).SetEase(PilihanEase);
}

}  // namespace sorvi::game
