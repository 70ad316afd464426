/*
 * Runs one skill's cool-down and the overlay on its button. SkillTerpanggil draws the weapon and
 * starts two routines: CoolDown holds the lock and the overlay, while SetText restarts itself
 * every second to count down. They share WaktuSaatIni, which CoolDown fills and SetText lowers, so
 * CoolDown has to be started first.
 */
#include "game/equipment/SkillSystem.h"

#include <string>

#include "game/core/Instance.h"
#include "game/equipment/SistemWeapon.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
// The fill tween always runs this long, whatever the cool-down is.
constexpr float kFillSeconds = 5.0f;
}  // namespace

bool SkillSystem::CheckOverlay(const char* operation) const {
    const char* missing = !ObjectAtas  ? "ObjectAtas"
                          : !ObjGambar ? "ObjGambar"
                          : !TeksCD    ? "TeksCD"
                                       : nullptr;
    if (missing == nullptr) {
        return true;
    }
    GetEngine().GetLog().Error(Describe() + ": " + operation + " ignored: " + missing + " is not set");
    return false;
}

void SkillSystem::SkillTerpanggil() {
    if (SkillTerpakai) {
        return;
    }
    SistemWeapon* weapon = Published<SistemWeapon>(GetEngine(), Describe() + ": SkillTerpanggil");
    if (weapon == nullptr || !CheckOverlay("SkillTerpanggil")) {
        return;
    }
    weapon->PakaiSenjataOtomatis();
    weapon->pakai = true;
    weapon->s = 0.0f;
    // Must come before CoolDown, or it would finish the new fill at once. With LamaCoolDown 3 the
    // lock ends after 2 s, while the previous 5 s fill is still running and would keep writing to
    // the image.
    GetEngine().GetService<tween::Tweens>().CompleteAll(false);
    StopAllRoutines();
    StartRoutine(CoolDown());
    StartRoutine(SetText());
}

runtime::Routine SkillSystem::CoolDown() {
    if (!CheckOverlay("CoolDown")) {
        co_return;
    }
    SkillTerpakai = true;
    ObjectAtas->SetActive(true);
    ObjGambar->SetFillAmount(1.0f);
    WaktuSaatIni = LamaCoolDown;
    runtime::Ref<render::Image> image = ObjGambar;
    GetEngine().GetService<tween::Tweens>().TweenFloat(
        *ObjGambar, [image] { return image->GetFillAmount(); },
        [image](float value) { image->SetFillAmount(value); }, 0.0f, kFillSeconds);
    TeksCD->GetGameObject().SetActive(true);

    // With LamaCoolDown 10 the text runs 9, 8, 7 and so on, and the lock ends after 9 s.
    co_await runtime::Seconds(LamaCoolDown - 1.0f);

    // The references may have gone while the lock ran; the lock itself still ends.
    if (ObjectAtas) {
        ObjectAtas->SetActive(false);
    }
    SkillTerpakai = false;
    if (ObjGambar) {
        ObjGambar->SetFillAmount(0.0f);
    }
    // SetText has no end of its own, so the countdown is stopped here.
    StopAllRoutines();
    if (TeksCD) {
        TeksCD->GetGameObject().SetActive(false);
    }
}

runtime::Routine SkillSystem::SetText() {
    WaktuSaatIni = WaktuSaatIni - 1.0f;
    if (TeksCD) {
        TeksCD->text = runtime::FloatText(WaktuSaatIni);
    }
    co_await runtime::Seconds(1.0f);
    StartRoutine(SetText());
}

}  // namespace sorvi::game
