/*
 * Fills the catch popup when it is shown and closes it with a timed routine. Awake has to store
 * the designed scale before OnEnable puts it back. The icon and name are read once per showing, so
 * the controller must set GambarItem and Namaitem before it shows the popup.
 */
#include "game/fishing/InfoDapatIkan.h"

#include "game/core/Instance.h"
#include "game/fishing/SistemMancing.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

void InfoDapatIkan::Awake() {
    mScale = GetTransform().GetLocalScale();
}

void InfoDapatIkan::OnEnable() {
    // A closing cut short by hiding the popup must not shrink it again once it is back.
    GetEngine().GetService<tween::Tweens>().Kill(GetTransform());
    GetTransform().SetLocalScale(mScale);
    if (SistemMancing* fishing = Published<SistemMancing>(GetEngine(), Describe() + ": showing the catch")) {
        if (GambarNya) {
            GambarNya->sprite = fishing->GambarItem;
        }
        if (TeksNamaIkan) {
            TeksNamaIkan->text = fishing->Namaitem;
        }
        if (!GambarNya || !TeksNamaIkan) {
            GetEngine().GetLog().Error(Describe() + ": showing the catch: " +
                                       (GambarNya ? "TeksNamaIkan" : "GambarNya") + " is not set");
        }
    }
    // Runs even when a reference is missing, so an incomplete popup still closes.
    StartRoutine(Tutup());
}

runtime::Routine InfoDapatIkan::Tutup() {
    co_await runtime::Seconds(3.0f);
    GetEngine()
        .GetService<tween::Tweens>()
        .Scale(GetTransform(), runtime::Vector3{}, 0.5f)
        .SetEase(tween::Ease::OutBack);
    // Matches the tween's 0.5 s, so the object hides only once it has shrunk, 3.5 s after it was
    // shown.
    co_await runtime::Seconds(0.5f);
    GetGameObject().SetActive(false);
}

}  // namespace sorvi::game
