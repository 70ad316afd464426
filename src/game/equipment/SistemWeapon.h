#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/Fwd.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::render {
class Animator;
}

namespace sorvi::game {

// The weapon slot controller: which weapon model the player shows, in hand or on the back, and the
// player's totals in the in-hand weapon's damage record.
//
// Weapons are numbered slots over three parallel arrays (holstered model, interface icon, in-hand
// model); slot 0 fights unarmed. The arrays must have the same length and hold `ID_Weap`; a slot
// that does not exist, or a missing model, is refused with one error line and changes nothing.
class SistemWeapon : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemWeapon";

    // The published controller; a second live one destroys its own object.
    static inline runtime::ClassField<runtime::Ref<SistemWeapon>> instance;

    // --- Fields, in declared order ----------------------------------------------------------------
    int32_t ID_Weap = 0;                                            // run time: the current slot
    std::vector<runtime::Ref<runtime::GameObject>> Weap_Holder;     // per slot: the holstered model
    std::vector<runtime::Ref<runtime::GameObject>> UI_Weap_Holder;  // per slot: the interface icon
    std::vector<runtime::Ref<runtime::GameObject>>
        Weap_Obj;                                // per slot: the in-hand model (a melee weapon above 0)
    bool AutoHideKah = false;                    // run time: the weapon puts itself away 3 s after a draw
    bool pakai = false;                          // run time: the weapon is in hand
    runtime::Ref<render::Animator> anim;         // the player's animator (draw and put-away states)
    runtime::Ref<runtime::GameObject> Ui_Kalah;  // the defeat panel, hidden before the first frame
    runtime::Ref<inventory::Hotbar> hotbar;      // not used by the controller
    float s = 0.0f;                              // run time: seconds in hand while AutoHideKah is set

    // The weapon button: starts FungsiAnimasiSenjata.
    void Btn_Senjata();
    // Timed routine: unless the bow or the fishing rod is in hand, plays "Kembali" (in hand) or
    // "HighBack" (holstered), then toggles the weapon 0.25 s later.
    runtime::Routine FungsiAnimasiSenjata();
    // Timed routine: plays "HighBack", then puts the weapon away 0.25 s later.
    runtime::Routine BaliKSenjata();
    // Draws the current weapon at once and restarts the auto-holster count; other slots' icons stay.
    void PakaiSenjataOtomatis();
    // Puts the current weapon away at once.
    void SimpanSenjataOtomatis();
    // Slot 0, no auto-holster, the hub's totals refreshed, the slot shown.
    void SetMeleeOnly();
    // Shows the current slot (in hand or holstered as `pakai` says) and only its icon.
    void SwapWeapon();
    // Writes the hub's totals into the damage record of the in-hand weapon of the current slot
    // (nothing in slot 0): damageValue, damageValueMax, CritRate and CritDMG / 100 (toward zero).
    void SetKemampuanSenjata();
    // The player's defeat (bound to the motor's death): starts FungsiPindahAjah.
    void FungsiRestart();
    // Timed routine, the defeat sequence: shows Ui_Kalah, waits 2 s, sets the refill and clock-reset
    // flags and loading screen target 2 (the overworld), loads "loading" and shows an interstitial.
    runtime::Routine FungsiPindahAjah();

    // Whether the slot arrays have the same length, hold `slot` and have every model set; otherwise
    // one error line "<who> ignored: <problem>".
    bool CheckSlot(int32_t slot, const std::string& who) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Toggles in hand / holstered and shows the slot.
    void PakaiSenjata();
    // CheckSlot for ID_Weap, naming this controller and `operation`.
    bool CheckSlots(const char* operation) const;
    // Plays `state` on the animator; a missing animator is one error line and no animation.
    void PlayState(const char* state, const char* operation);
    bool IsDuplicate() const;
};

}  // namespace sorvi::game
