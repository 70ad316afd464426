/*
 * Switches the player's weapon between holstered and drawn, and runs the way back after a defeat.
 * ID_Weap picks the slot, pakai says whether it is drawn, and three parallel arrays hold the
 * holstered model, the icon and the in-hand model of each slot. Button and timer both play an
 * animation first and change the models after a short delay. The damage numbers come from the
 * statistics hub, and one published instance does the work.
 */
#include "game/equipment/SistemWeapon.h"

#include <string>

#include "game/ads/SorviDevAdsManager.h"
#include "game/core/Instance.h"
#include "game/core/KondisiAlatSaatIni.h"
#include "game/environment/LightingManager.h"
#include "game/interface/loadingsystem.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/render/Animator.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

namespace {
constexpr float kAnimationDelay = 0.25f;  // seconds from the animation to the model switch
constexpr float kAutoHideSeconds = 3.0f;
constexpr int kTargetFrameRate = 60;
constexpr float kDefeatSeconds = 2.0f;  // the defeat panel shows this long before the scene changes
constexpr int32_t kOverworldIndex = 2;  // the build index the loading screen loads after a defeat
}  // namespace

void SistemWeapon::Awake() {
    // Only the instance that wins publication sets the frame rate.
    if (Publish(*this, Publication::KeepFirstDestroy)) {
        GetEngine().GetTime().SetTargetFrameRate(kTargetFrameRate);
    }
}

// A duplicate can still get Start and Update before it is gone, so both test this and leave the
// models to the published instance.
bool SistemWeapon::IsDuplicate() const {
    return !IsPublished(*this);
}

void SistemWeapon::Start() {
    if (IsDuplicate()) {
        return;  // it destroys itself at the end of this frame
    }
    if (Ui_Kalah) {
        Ui_Kalah->SetActive(false);
    } else {
        GetEngine().GetLog().Error(Describe() + ": Ui_Kalah is not set");
    }
    // Brings the models in line with the starting ID_Weap and pakai, whichever of them the scene
    // left active.
    SwapWeapon();
}

void SistemWeapon::Update() {
    if (!pakai || !AutoHideKah || IsDuplicate()) {
        return;
    }
    // Counts only while the weapon is drawn and auto-hide is on. PakaiSenjataOtomatis sets it back
    // to 0, so each such draw gets the full three seconds.
    s += GetEngine().GetTime().DeltaTime();
    if (s > kAutoHideSeconds) {
        s = 0.0f;
        // Cleared before the animation delay, so Update returns early meanwhile and does not start
        // a second routine. The models change only when the routine reaches SimpanSenjataOtomatis.
        pakai = false;
        StartRoutine(BaliKSenjata());
    }
}

bool SistemWeapon::CheckSlots(const char* operation) const {
    return CheckSlot(ID_Weap, Describe() + ": " + operation);
}

// Checks the arrays as a whole, because callers walk all three with one index. Lengths come first,
// since the later tests rely on a common count: with lengths 4, 4 and 3 even slot 0 is refused.
bool SistemWeapon::CheckSlot(int32_t slot, const std::string& who) const {
    std::string problem;
    const size_t count = Weap_Holder.size();
    if (UI_Weap_Holder.size() != count || Weap_Obj.size() != count) {
        problem = "the slot arrays of " + Describe() + " differ in length (Weap_Holder " +
                  std::to_string(count) + ", UI_Weap_Holder " + std::to_string(UI_Weap_Holder.size()) +
                  ", Weap_Obj " + std::to_string(Weap_Obj.size()) + ")";
    } else if (slot < 0 || static_cast<size_t>(slot) >= count) {
        problem = runtime::IndexProblem("Weap_Holder", slot, count);
    } else {
        // Stops at the first unset entry, so one error line names one entry.
        for (size_t i = 0; i < count && problem.empty(); ++i) {
            const char* missing = !Weap_Holder[i]      ? "Weap_Holder"
                                  : !UI_Weap_Holder[i] ? "UI_Weap_Holder"
                                  : !Weap_Obj[i]       ? "Weap_Obj"
                                                       : nullptr;
            if (missing != nullptr) {
                problem =
                    std::string(missing) + " " + std::to_string(i) + " of " + Describe() + " is not set";
            }
        }
    }
    if (problem.empty()) {
        return true;
    }
    GetEngine().GetLog().Error(who + " ignored: " + problem);
    return false;
}

void SistemWeapon::SwapWeapon() {
    if (!CheckSlots("SwapWeapon")) {
        return;
    }
    // No previous slot is remembered, so everything is hidden before the current slot is shown.
    for (size_t i = 0; i < Weap_Holder.size(); ++i) {
        Weap_Holder[i]->SetActive(false);
        UI_Weap_Holder[i]->SetActive(false);
        Weap_Obj[i]->SetActive(false);
    }
    const auto slot = static_cast<size_t>(ID_Weap);
    if (pakai) {
        Weap_Obj[slot]->SetActive(true);
    } else {
        Weap_Holder[slot]->SetActive(true);
    }
    UI_Weap_Holder[slot]->SetActive(true);
}

void SistemWeapon::PakaiSenjata() {
    pakai = !pakai;
    SwapWeapon();
}

// Touches only the current slot's icon, so code that changes ID_Weap calls SwapWeapon first to
// hide the old icon, as SetSenjataByID does.
void SistemWeapon::PakaiSenjataOtomatis() {
    if (!CheckSlots("PakaiSenjataOtomatis")) {
        return;
    }
    s = 0.0f;
    pakai = true;
    for (size_t i = 0; i < Weap_Holder.size(); ++i) {
        Weap_Holder[i]->SetActive(false);
        Weap_Obj[i]->SetActive(false);
    }
    const auto slot = static_cast<size_t>(ID_Weap);
    Weap_Obj[slot]->SetActive(true);
    UI_Weap_Holder[slot]->SetActive(true);
}

void SistemWeapon::SimpanSenjataOtomatis() {
    if (!CheckSlots("SimpanSenjataOtomatis")) {
        return;
    }
    // Set outright, not toggled, so the weapon ends up holstered even if pakai changed during the
    // delay.
    pakai = false;
    for (size_t i = 0; i < Weap_Holder.size(); ++i) {
        Weap_Holder[i]->SetActive(false);
        UI_Weap_Holder[i]->SetActive(false);
        Weap_Obj[i]->SetActive(false);
    }
    const auto slot = static_cast<size_t>(ID_Weap);
    Weap_Holder[slot]->SetActive(true);
    UI_Weap_Holder[slot]->SetActive(true);
}

// The hub is found before anything is changed, so without it the slot stays as it was. pakai is
// kept: slot 0 shows its in-hand model if a weapon was drawn, otherwise its holstered one.
void SistemWeapon::SetMeleeOnly() {
    CharacterStatsSorviDev* hub =
        Published<CharacterStatsSorviDev>(GetEngine(), Describe() + ": SetMeleeOnly");
    if (hub == nullptr) {
        return;
    }
    ID_Weap = 0;
    AutoHideKah = false;
    hub->TanpaSenjata();
    SwapWeapon();
}

void SistemWeapon::SetKemampuanSenjata() {
    // The melee-only slot gets no damage numbers, and that is not an error.
    if (ID_Weap == 0) {
        return;
    }
    if (!CheckSlots("SetKemampuanSenjata")) {
        return;
    }
    CharacterStatsSorviDev* hub =
        Published<CharacterStatsSorviDev>(GetEngine(), Describe() + ": SetKemampuanSenjata");
    if (hub == nullptr) {
        return;
    }
    runtime::GameObject& model = *Weap_Obj[static_cast<size_t>(ID_Weap)];
    auto* weapon = model.GetComponent<controller::MeleeWeapon>();
    if (weapon == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": SetKemampuanSenjata ignored: Weap_Obj " +
                                   std::to_string(ID_Weap) + " (" + model.Path() + ") has no MeleeWeapon");
        return;
    }
    // A reference, so the assignments reach the weapon component itself.
    controller::DamageRecord& record = weapon->damage;
    record.damageValue = hub->Total_Atk;
    record.damageValueMax = hub->Total_MAtk;
    record.CritRate = static_cast<float>(hub->Total_CritRate);
    // Only whole hundreds count: 250 gives 2 and 99 gives 0.
    record.CritDMG = hub->Total_CritDMG / 100;  // integer division: toward zero
}

// A missing animator costs only the animation; both callers still wait and switch the models.
void SistemWeapon::PlayState(const char* state, const char* operation) {
    if (!anim) {
        GetEngine().GetLog().Error(Describe() + ": " + operation + ": anim is not set; \"" + state +
                                   "\" not played");
        return;
    }
    anim->Play(state);
}

void SistemWeapon::Btn_Senjata() {
    StartRoutine(FungsiAnimasiSenjata());
}

runtime::Routine SistemWeapon::FungsiAnimasiSenjata() {
    KondisiAlatSaatIni* tool = Published<KondisiAlatSaatIni>(GetEngine(), Describe() + ": the weapon button");
    if (tool == nullptr) {
        co_return;
    }
    // With either of these tools in hand the button plays nothing and switches nothing.
    if (tool->NamaAlat == "Panah" || tool->NamaAlat == "Pancing") {
        co_return;
    }
    // The animation is chosen from the state before the switch: a drawn weapon plays "Kembali",
    // and PakaiSenjata then flips pakai to holstered.
    PlayState(pakai ? "Kembali" : "HighBack", "the weapon button");
    co_await runtime::Seconds(kAnimationDelay);
    PakaiSenjata();
}

runtime::Routine SistemWeapon::BaliKSenjata() {
    PlayState("HighBack", "BaliKSenjata");
    co_await runtime::Seconds(kAnimationDelay);
    SimpanSenjataOtomatis();
}

// --- Defeat -----------------------------------------------------------------------------------------

void SistemWeapon::FungsiRestart() {
    StartRoutine(FungsiPindahAjah());
}

runtime::Routine SistemWeapon::FungsiPindahAjah() {
    // The panel only shows the defeat: without it the way back still runs.
    if (Ui_Kalah) {
        Ui_Kalah->SetActive(true);
    } else {
        GetEngine().GetLog().Error(Describe() +
                                   ": FungsiPindahAjah cannot show the defeat panel: Ui_Kalah is not set");
    }
    co_await runtime::Seconds(kDefeatSeconds);
    // These are static fields, which outlive this component and its scene, so they are set before
    // the load is requested. The "loading" scene comes first and IDScene tells it where to go
    // next.
    CharacterStatsSorviDev::IsiDarah = true;
    LightingManager::ResetWaktu = true;
    loadingsystem::IDScene = kOverworldIndex;
    GetEngine().GetScenes().LoadScene("loading");
    // Comes after the load request, so a missing advert manager costs only the advert.
    if (SorviDevAdsManager* ads =
            Published<SorviDevAdsManager>(GetEngine(), Describe() + ": FungsiPindahAjah's advert")) {
        ads->Iklan_Inters();
    }
}

}  // namespace sorvi::game
