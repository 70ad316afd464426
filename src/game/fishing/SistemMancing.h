#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/fishing/ReelInHost.h"
#include "platform/inventory/Fwd.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"
#include "platform/weighted/WeightedList.h"

namespace sorvi::physics {
class Rigidbody;
}
namespace sorvi::quest {
class QuestControl;
}
namespace sorvi::render {
class LineRenderer;
}

namespace sorvi::game {

// The fishing controller: while the rod is in hand it swaps the fighting buttons for the fishing ones,
// casts a physical hook from the rod tip, runs the fish's bite attempts once the hook lies in water,
// judges the strike, rolls the catch from the tables of the rod's level and the scene's water, lands
// it at once or through the reel-in game, and puts it in the inventory with a popup and the quest
// messages "item:<key>" (and "item:ikan" for a fish).
//
// The phase is not stored: it follows from the buttons shown, the two flags and the running routine
// (docs/game.md). The finish operation and the tool check end every phase.
class SistemMancing : public ReelInHost {
public:
    static constexpr std::string_view kClassName = "SistemMancing";
    // Stamina one cast needs and costs.
    static constexpr float kStaminaCast = 5.0f;
    // Clip numbers of the shared sound-effect player.
    static constexpr int32_t kClipLost = 3;
    static constexpr int32_t kClipCast = 4;
    static constexpr int32_t kClipWater = 5;

    // The published controller; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<SistemMancing>> instance;

    // --- Fields, in declared order ----------------------------------------------------------------
    float JauhLempar = 0.0f;    // newtons of the horizontal force of a cast and of a pull-back
    float TinggiLempar = 0.0f;  // newtons of the upward force of a cast (a pull-back: three times)
    int32_t IDPancing = 0;      // the rod's level in hand: the catch table used; set by the rod
    int32_t IDJenisAir = 0;     // the scene's water: 0 fresh, anything else salt
    std::vector<runtime::Ref<runtime::GameObject>> Gui_Utama;  // the main interface, hidden by a cast
    runtime::Ref<runtime::GameObject> Gui_Mancing;             // the reel-in panel (starts its game)
    runtime::Ref<runtime::GameObject> Gui_DapatMancing;        // the catch popup
    runtime::Ref<runtime::GameObject> Obj_Kail;                // the hook (Rigidbody, collider, CheckKail)
    runtime::Ref<runtime::GameObject> Obj_Tempat_Keluar_Kail;  // the rod tip: the hook's resting parent
    runtime::Ref<runtime::GameObject> Btn_LemparPancing;       // the cast button
    runtime::Ref<runtime::GameObject> Btn_Attack;              // the attack button of normal play
    runtime::Ref<runtime::GameObject> Btn_SelesaiMancing;      // the finish-fishing button
    runtime::Ref<runtime::GameObject> Btn_StrikeIkan;          // the strike button
    runtime::Ref<runtime::GameObject> IndikatorIkanKena;       // the bite indicator
    bool IkanKena = false;                                     // run time: the bite window is open
    bool LemparPancingAktif = false;  // run time: the line is out (its points follow Pos1 and Pos2)
    runtime::Ref<quest::QuestControl> QuestKontrol;  // sends the catch messages
    runtime::Ref<inventory::Inventory> inventory;    // the player's inventory: the catch goes here
    reflect::BoundEvent CheckDapatIkan;              // invoked each time the hook is pulled back
    runtime::Ref<runtime::GameObject> Player;        // cast directions; its Animator plays "Tarik"
    runtime::Ref<render::LineRenderer> Line;         // the fishing line, two points
    runtime::Ref<runtime::Transform> Pos1;           // the line's first end
    runtime::Ref<runtime::Transform> Pos2;           // the line's second end
    std::vector<weighted::WeightedEntries<std::string>> IkanAirTawar;  // per rod level: fresh water
    std::vector<weighted::WeightedEntries<std::string>> IkanAirAsin;   // per rod level: salt water
    std::string Namaitem;    // run time: the item-definition name of the current catch
    std::string GambarItem;  // run time: the sprite name of the last landed catch's "Icon"

    // --- Operations -------------------------------------------------------------------------------
    // The tool check: ends any phase, then shows the fishing buttons when the rod is in hand and the
    // attack button otherwise. The main interface is left as it is.
    void CheckAlatPancing();
    // The cast: refused below 5 stamina (warning line); otherwise hides the main interface and the
    // cast button, shows the strike button and pays 5 stamina.
    void LemparPancing();
    // Releases the hook: plays the cast clip and throws the hook from the rod tip under physics.
    void LemparKaliNya();
    // The hook lies in water: starts the bite loop.
    void IdleMancing();
    // The strike: inside the bite window rolls and lands the catch, otherwise the fish gets away.
    void CobaStrikeIkan();
    // Pulls the hook back towards the player and invokes CheckDapatIkan.
    void AngkatPancing();
    // The reel-in game ended: lands the catch when `DapatIkan`, then pulls back and hides the panel.
    void CallSelesaiMancing(bool DapatIkan) override;
    // Rolls the catch into Namaitem.
    void AcakIkan();
    // Lands Namaitem: popup, inventory, log and quest messages.
    void BerhasilDapatIkan();
    // The finish button: ends any phase and shows the buttons of the tool in hand.
    void SelesaiMancing();
    // Freezes the hook where it is (a scene binding, such as an animation event).
    void PauseLagi();

    // The quest key of a catch name: every space removed, then lower-cased ("Sampah Plastik" gives
    // "sampahplastik").
    static std::string CatchKey(std::string_view name);
    // Whether the catch name is one of the three rubbish catches (exact comparison).
    static bool IsRubbish(std::string_view name);

    // Timed routines.
    runtime::Routine IkanMencobaKena();  // one wait of 5 to 15 s, then a bite window of 0.5 to 1 s
    runtime::Routine TungguDapatIkan();  // 0.5 s after a hit: lands a Level 0 catch or starts reel-in
    runtime::Routine DapatIkanBos();     // 0.5 s later: shows the reel-in panel
    runtime::Routine LemparKaliAnim();   // the cast: clip, show the hook, then the two forces

    // The reel-in game's view of the player: Player.
    runtime::GameObject* ReelInPlayer() const override { return Player.Get(); }

    // Publishes the controller in `instance` and, for the reel-in game, in ReelInHost::instance.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ResetKail();
    // The hook's body with its constraints set (frozen) or cleared; an error line when there is none.
    physics::Rigidbody* SetHookFrozen(bool frozen, const char* operation);
    // The forces of a pull-back: backwards along the player's forward, and three times the cast's up.
    void PullBackForces(const char* operation);
    void Shown(const runtime::Ref<runtime::GameObject>& object, bool shown, const char* field,
               const char* operation);
    void PlayClip(int32_t id, const char* operation);
    // The catch of Namaitem checked for landing: its item, "Level" and "Icon"; null with one error line
    // (the rest of the landing is skipped) when the data cannot land it.
    std::shared_ptr<inventory::Item> CatchItem(const char* operation, int32_t* level, std::string* icon);
    // The rows of the reel-in game's speed table, or -1 with one error line when there is no game.
    int64_t ReelInRows(const char* operation);
    // Whether the rod in hand is "Pancing"; false with one error line when no tool holder is published.
    bool RodInHand(const char* operation, bool& known);
};

}  // namespace sorvi::game
