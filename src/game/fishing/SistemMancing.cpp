/*
 * Drives a fishing cast from the button to the stored catch. LemparPancing charges stamina and
 * switches the buttons, and LemparKaliNya throws the hook; the hook's contact then starts the bite
 * loop or pulls the hook back. CobaStrikeIkan ends the loop and, during a bite, rolls a name into
 * Namaitem, which TungguDapatIkan checks and either lands at once or hands to the reel-in game,
 * whose result returns through CallSelesaiMancing. The steps share IkanKena, Namaitem and one set
 * of routines, so StopAllRoutines cancels whatever stage is pending.
 */
#include "game/fishing/SistemMancing.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/core/Instance.h"
#include "game/core/KondisiAlatSaatIni.h"
#include "game/fishing/SistemPancingTest.h"
#include "game/interface/KumpulanSuara.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/ItemAttributes.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/quest/QuestControl.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

namespace {
// Compared exactly, including case and spaces, so these must be spelled as the catch names are.
constexpr std::array<std::string_view, 3> kRubbish = {"Rumput Laut", "Sampah Plastik", "kaleng"};
}  // namespace

// Builds the name used in quest messages: "Rumput Laut" becomes "rumputlaut". Only the space
// character is dropped; other white space stays.
std::string SistemMancing::CatchKey(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if (c != ' ') {
            // The cast to unsigned char is needed because tolower is undefined for negative char
            // values other than EOF.
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return key;
}

// Takes the catch name itself, not its CatchKey: "rumputlaut" would not match "Rumput Laut".
bool SistemMancing::IsRubbish(std::string_view name) {
    return std::find(kRubbish.begin(), kRubbish.end(), name) != kRubbish.end();
}

void SistemMancing::Awake() {
    Publish(*this, Publication::Replace);
    // Published a second time under the base type, which is how the reel-in game finds the
    // controller; CheckKail and InfoDapatIkan look it up as SistemMancing.
    Publish(static_cast<ReelInHost&>(*this), Publication::Replace);
}

void SistemMancing::Start() {
    CheckAlatPancing();
    LemparPancingAktif = false;
    if (Line) {
        // Update writes points 0 and 1, so the line needs two positions before the first cast.
        Line->SetPositionCount(2);
    } else {
        GetEngine().GetLog().Error(Describe() + ": the line ignored: Line is not set");
    }
}

// Stretches the line from Pos1 to Pos2 each frame of a cast. A missing reference skips the frame
// without a log line, which would otherwise repeat every frame.
void SistemMancing::Update() {
    if (!LemparPancingAktif || !Line || !Pos1 || !Pos2) {
        return;
    }
    Line->SetPosition(0, Pos1->GetPosition());
    Line->SetPosition(1, Pos2->GetPosition());
}

// --- Helpers --------------------------------------------------------------------------------------

void SistemMancing::Shown(const runtime::Ref<runtime::GameObject>& object, bool shown, const char* field,
                          const char* operation) {
    if (!object) {
        GetEngine().GetLog().Error(Describe() + ": " + operation + ": " + field + " is not set");
        return;
    }
    object->SetActive(shown);
}

void SistemMancing::PlayClip(int32_t id, const char* operation) {
    if (KumpulanSuara* sounds = Published<KumpulanSuara>(GetEngine(), Describe() + ": " + operation)) {
        sounds->PanggilSuara(id);
    }
}

// Returns the hook's body so that the caller can push it straight after releasing it, or null
// after one error line when the hook or its body is missing.
physics::Rigidbody* SistemMancing::SetHookFrozen(bool frozen, const char* operation) {
    physics::Rigidbody* body = Obj_Kail ? Obj_Kail->GetComponent<physics::Rigidbody>() : nullptr;
    if (body == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": " + operation + ": the hook " +
                                   (Obj_Kail ? "has no Rigidbody" : "Obj_Kail is not set"));
        return nullptr;
    }
    body->constraints =
        frozen ? physics::RigidbodyConstraints::FreezeAll : physics::RigidbodyConstraints::None;
    return body;
}

// Throws the hook back towards the player. It is released first, because CheckKail froze it on
// contact and a frozen body does not move.
void SistemMancing::PullBackForces(const char* operation) {
    physics::Rigidbody* body = SetHookFrozen(false, operation);
    if (body == nullptr) {
        return;
    }
    if (!Player) {
        GetEngine().GetLog().Error(Describe() + ": " + operation + ": Player is not set");
        return;
    }
    const runtime::Transform& player = Player->GetTransform();
    body->AddForce(-(player.Forward() * JauhLempar));
    // Three times the lift of a cast: with JauhLempar 100 and TinggiLempar 50 a cast pushes 100
    // forward and 50 up, and the pull-back 100 backward and 150 up.
    body->AddForce(player.Up() * TinggiLempar * 3.0f);
}

// A false result means "no rod" only when `known` is true. With no tool controller published
// `known` is false, and the callers then leave the buttons as they are.
bool SistemMancing::RodInHand(const char* operation, bool& known) {
    KondisiAlatSaatIni* tool = Published<KondisiAlatSaatIni>(GetEngine(), Describe() + ": " + operation);
    known = tool != nullptr;
    return known && tool->NamaAlat == "Pancing";
}

void SistemMancing::ResetKail() {
    if (Line) {
        Line->SetEnabled(false);
    }
    if (!Obj_Kail || !Obj_Tempat_Keluar_Kail) {
        GetEngine().GetLog().Error(Describe() + ": the hook reset ignored: " +
                                   (Obj_Kail ? "Obj_Tempat_Keluar_Kail" : "Obj_Kail") + " is not set");
        return;
    }
    runtime::Transform& hook = Obj_Kail->GetTransform();
    // The parent has to be set first, so that the zero local position below means the place of
    // Obj_Tempat_Keluar_Kail.
    hook.SetParent(&Obj_Tempat_Keluar_Kail->GetTransform());
    hook.SetLocalPosition(runtime::Vector3{});
    hook.SetRotation(runtime::Quaternion{});
}

// --- Tool check and finish ------------------------------------------------------------------------

void SistemMancing::CheckAlatPancing() {
    ResetKail();
    Shown(Obj_Kail, false, "Obj_Kail", "CheckAlatPancing");
    Shown(IndikatorIkanKena, false, "IndikatorIkanKena", "CheckAlatPancing");
    // Drops a pending throw, bite or landing, which would otherwise show the hook or the indicator
    // again after this reset.
    StopAllRoutines();
    bool known = false;
    const bool rod = RodInHand("CheckAlatPancing", known);
    if (known) {
        if (!rod) {
            Shown(Btn_LemparPancing, false, "Btn_LemparPancing", "CheckAlatPancing");
            Shown(Btn_SelesaiMancing, false, "Btn_SelesaiMancing", "CheckAlatPancing");
            Shown(Btn_StrikeIkan, false, "Btn_StrikeIkan", "CheckAlatPancing");
            Shown(Btn_Attack, true, "Btn_Attack", "CheckAlatPancing");
        } else {
            Shown(Btn_Attack, false, "Btn_Attack", "CheckAlatPancing");
            Shown(Btn_LemparPancing, true, "Btn_LemparPancing", "CheckAlatPancing");
        }
    }
    LemparPancingAktif = false;
}

// Ends a cast and sets the buttons for the tool now in hand. With the rod, the main interface that
// LemparPancing hid comes back and another cast can begin; with another tool the attack button
// takes over.
void SistemMancing::SelesaiMancing() {
    ResetKail();
    Shown(Obj_Kail, false, "Obj_Kail", "SelesaiMancing");
    StopAllRoutines();
    bool known = false;
    const bool rod = RodInHand("SelesaiMancing", known);
    if (known && rod) {
        for (const auto& object : Gui_Utama) {
            Shown(object, true, "an entry of Gui_Utama", "SelesaiMancing");
        }
        Shown(Btn_LemparPancing, true, "Btn_LemparPancing", "SelesaiMancing");
        Shown(Btn_SelesaiMancing, false, "Btn_SelesaiMancing", "SelesaiMancing");
        Shown(Btn_StrikeIkan, false, "Btn_StrikeIkan", "SelesaiMancing");
        Shown(Btn_Attack, false, "Btn_Attack", "SelesaiMancing");
    } else if (known) {
        Shown(Btn_LemparPancing, false, "Btn_LemparPancing", "SelesaiMancing");
        Shown(Btn_SelesaiMancing, false, "Btn_SelesaiMancing", "SelesaiMancing");
        Shown(Btn_StrikeIkan, false, "Btn_StrikeIkan", "SelesaiMancing");
        Shown(Btn_Attack, true, "Btn_Attack", "SelesaiMancing");
    }
    LemparPancingAktif = false;
}

// --- Cast -----------------------------------------------------------------------------------------

void SistemMancing::LemparPancing() {
    // Every check comes before the first change, so a refused cast costs no stamina and leaves the
    // interface alone.
    CharacterStatsSorviDev* hub =
        Published<CharacterStatsSorviDev>(GetEngine(), Describe() + ": LemparPancing");
    if (hub == nullptr) {
        return;
    }
    controller::PlayerMotor* motor = hub->Player.Get();
    if (motor == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": LemparPancing ignored: the hub has no player motor");
        return;
    }
    // Stamina of exactly kStaminaCast is enough and leaves 0.
    if (motor->currentStamina < kStaminaCast) {
        GetEngine().GetLog().Write("Warning : Stamina Mancing Tidak Cukup");
        return;
    }
    Shown(Obj_Kail, false, "Obj_Kail", "LemparPancing");
    for (const auto& object : Gui_Utama) {
        Shown(object, false, "an entry of Gui_Utama", "LemparPancing");
    }
    Shown(Btn_LemparPancing, false, "Btn_LemparPancing", "LemparPancing");
    Shown(Btn_StrikeIkan, true, "Btn_StrikeIkan", "LemparPancing");
    IkanKena = false;
    // From here Update moves the line's ends, though the line is not enabled until LemparKaliAnim
    // shows the hook.
    LemparPancingAktif = true;
    motor->currentStamina -= kStaminaCast;
}

// Prepares the throw: stops the previous cast's routines, brings the hook back to its start and
// removes its leftover speed, so that each throw begins from the same state.
void SistemMancing::LemparKaliNya() {
    StopAllRoutines();
    ResetKail();
    if (physics::Rigidbody* body = Obj_Kail ? Obj_Kail->GetComponent<physics::Rigidbody>() : nullptr) {
        body->SetVelocity(runtime::Vector3{});
    }
    if (Obj_Kail) {
        // Detached while keeping its world position, so the hook flies freely instead of following
        // Obj_Tempat_Keluar_Kail.
        Obj_Kail->GetTransform().SetParent(nullptr, true);
    }
    StartRoutine(LemparKaliAnim());
}

runtime::Routine SistemMancing::LemparKaliAnim() {
    PlayClip(kClipCast, "LemparKaliAnim");
    co_await runtime::Seconds(0.35f);
    // Showing the hook runs CheckKail::OnEnable, which lets the next contact count again.
    Shown(Obj_Kail, true, "Obj_Kail", "LemparKaliAnim");
    if (Line) {
        Line->SetEnabled(true);
    }
    co_await runtime::Seconds(0.01f);
    // The last contact left the hook frozen, so it has to be released before the forces below can
    // move it.
    physics::Rigidbody* body = SetHookFrozen(false, "LemparKaliAnim");
    if (body == nullptr) {
        co_return;
    }
    if (!Player) {
        GetEngine().GetLog().Error(Describe() + ": LemparKaliAnim: Player is not set");
        co_return;
    }
    const runtime::Transform& player = Player->GetTransform();
    body->AddForce(player.Forward() * JauhLempar);
    body->AddForce(player.Up() * TinggiLempar);
}

void SistemMancing::PauseLagi() {
    SetHookFrozen(true, "PauseLagi");
}

// --- Bites and strike -----------------------------------------------------------------------------

void SistemMancing::IdleMancing() {
    // Does not stop a loop already running. CheckKail reports one contact per showing, and
    // LemparKaliNya stops the old routines before a new throw.
    StartRoutine(IkanMencobaKena());
}

// One round of the bite loop: a wait, a short bite, then a new copy of itself. It has no end of
// its own; StopAllRoutines ends it, as in CobaStrikeIkan.
runtime::Routine SistemMancing::IkanMencobaKena() {
    IkanKena = false;
    Shown(IndikatorIkanKena, false, "IndikatorIkanKena", "IkanMencobaKena");
    co_await runtime::Seconds(GetEngine().GetRandom().Range(5.0f, 15.0f));
    GetEngine().GetLog().Write("Ikan Kena");
    IkanKena = true;
    Shown(IndikatorIkanKena, true, "IndikatorIkanKena", "IkanMencobaKena");
    // The time the player has to strike. With waits of 8 s and 0.7 s, a strike succeeds from 8.0 s
    // to 8.7 s after the round began; the next round then clears IkanKena.
    co_await runtime::Seconds(GetEngine().GetRandom().Range(0.5f, 1.0f));
    StartRoutine(IkanMencobaKena());
}

void SistemMancing::CobaStrikeIkan() {
    // Has to come before TungguDapatIkan is started, or it would cancel that too. Stopping the
    // loop leaves IkanKena as it was, so the test below still sees whether a fish was biting.
    StopAllRoutines();
    if (IkanKena) {
        GetEngine().GetLog().Write("Dapat Ikan");
        AcakIkan();
        if (Namaitem.empty()) {
            // Nothing could be rolled (the error line is written): the line comes back empty.
            AngkatPancing();
        } else {
            StartRoutine(TungguDapatIkan());
        }
    } else {
        GetEngine().GetLog().Write("Ikan Lepas");
        AngkatPancing();
    }
    Shown(Btn_StrikeIkan, false, "Btn_StrikeIkan", "CobaStrikeIkan");
    Shown(IndikatorIkanKena, false, "IndikatorIkanKena", "CobaStrikeIkan");
}

// Rolls the catch into Namaitem. IDJenisAir 0 uses IkanAirTawar and any other value IkanAirAsin;
// IDPancing then picks the weighted table within it.
void SistemMancing::AcakIkan() {
    const bool salt = IDJenisAir != 0;
    const char* tableName = salt ? "IkanAirAsin" : "IkanAirTawar";
    const auto& tables = salt ? IkanAirAsin : IkanAirTawar;
    const std::string who = Describe() + ": AcakIkan";
    // Cleared first, so that a failed roll leaves it empty, which CobaStrikeIkan tests, and not
    // holding the previous catch.
    Namaitem.clear();
    const auto* table = runtime::CheckedAt(GetEngine().GetLog(), who, tableName, tables, IDPancing);
    if (table == nullptr) {
        return;
    }
    Namaitem = weighted::PickWeighted(*table, GetEngine(), who);
    if (Namaitem.empty()) {
        GetEngine().GetLog().Error(who + " ignored: entry " + std::to_string(IDPancing) + " of " + tableName +
                                   " has no catch to roll");
    }
}

// Ends a cast outside the reel-in game. The CheckDapatIkan event is raised even when the hook
// could not be pushed.
void SistemMancing::AngkatPancing() {
    PullBackForces("AngkatPancing");
    CheckDapatIkan.Invoke(GetEngine());
    GetEngine().GetLog().Write("Berhasil Angkat Pancing");
}

// --- Landing --------------------------------------------------------------------------------------

int64_t SistemMancing::ReelInRows(const char* operation) {
    // The row count is signed so that -1 can mean "no game found", apart from 0 for an empty
    // table, and so that it compares cleanly with a signed level.
    const SistemPancingTest* game = Gui_Mancing ? Gui_Mancing->GetComponent<SistemPancingTest>() : nullptr;
    if (game == nullptr) {
        GetEngine().GetLog().Error(
            Describe() + ": " + operation +
            " ignored: " + (Gui_Mancing ? "Gui_Mancing has no SistemPancingTest" : "Gui_Mancing is not set"));
        return -1;
    }
    return static_cast<int64_t>(game->SpeedIkan.size());
}

// Creates the item named by Namaitem and reads its attributes, returning null if any step fails.
// `level` and `icon` may be null when the caller does not need them.
std::shared_ptr<inventory::Item> SistemMancing::CatchItem(const char* operation, int32_t* level,
                                                          std::string* icon) {
    const std::string who = Describe() + ": " + operation;
    auto& items = GetEngine().GetService<inventory::ItemDatabaseService>();
    if (items.FindDefinition(Namaitem) == nullptr) {
        GetEngine().GetLog().Error(who + " ignored: " +
                                   (Namaitem.empty() ? std::string("no catch was rolled (Namaitem is empty)")
                                                     : "no item definition \"" + Namaitem + "\""));
        return nullptr;
    }
    std::shared_ptr<inventory::Item> item = items.CreateItem(Namaitem);
    if (!item) {
        return nullptr;
    }
    if (level != nullptr && !ReadIntAttributes(*item, {{"Level", level}}, GetEngine().GetLog(), who)) {
        return nullptr;
    }
    std::string sprite;
    // Read even when the caller passes no `icon`, so TungguDapatIkan refuses a catch whose icon
    // BerhasilDapatIkan could not read later.
    if (!ReadSpriteAttribute(*item, "Icon", sprite, GetEngine().GetLog(), who)) {
        return nullptr;
    }
    if (icon != nullptr) {
        *icon = sprite;
    }
    return item;
}

// Decides how the rolled catch lands. Level 0 lands at once, a level from 1 to the row count of
// SpeedIkan opens the reel-in game, and anything else is refused.
runtime::Routine SistemMancing::TungguDapatIkan() {
    co_await runtime::Seconds(0.5f);
    runtime::Log& log = GetEngine().GetLog();
    // The catch is checked whole before anything happens: a catch that cannot land ends the cast with
    // the hook pulled back and nothing caught.
    int32_t level = 0;
    std::shared_ptr<inventory::Item> item = CatchItem("TungguDapatIkan", &level, nullptr);
    if (item && level != 0) {
        const int64_t rows = ReelInRows("TungguDapatIkan");
        if (rows < 0) {
            // ReelInRows has already written the error line.
            item.reset();
        } else if (level < 0 || level > rows) {
            log.Error(Describe() + ": TungguDapatIkan ignored: \"" + Namaitem + "\" has Level " +
                      std::to_string(level) + ", outside the " + std::to_string(rows) +
                      " rows of the reel-in speed table");
            item.reset();
        }
    }
    if (!item) {
        AngkatPancing();
        co_return;
    }
    // Turns the level into a row index counted from 0: with 5 rows, Level 5 gives 4 and Level 6
    // was refused above. Level 0 gives -1, the value for a catch without a reel-in game.
    SistemPancingTest::LevelIkan = level - 1;
    log.Write("Dapat ikan :" + item->GetName());
    log.Write(std::to_string(SistemPancingTest::LevelIkan.Value()));
    if (SistemPancingTest::LevelIkan.Value() == -1) {
        BerhasilDapatIkan();
        log.Write("Berhasil Dapat Ikan");
        AngkatPancing();
        log.Write("Angkat Pancing");
        co_return;
    }
    Shown(Btn_StrikeIkan, false, "Btn_StrikeIkan", "TungguDapatIkan");
    log.Write("Strike Ikan Sukses");
    // A missing animator costs only the animation; the reel-in game still opens.
    render::Animator* animator = Player ? Player->GetComponent<render::Animator>() : nullptr;
    if (animator != nullptr) {
        animator->Play("Tarik");
    } else {
        log.Error(Describe() + ": TungguDapatIkan: the pull animation ignored: " +
                  (Player ? "Player has no Animator" : "Player is not set"));
    }
    log.Write("Animasi Player Sukses");
    StartRoutine(DapatIkanBos());
    log.Write("Dapat Ikan Sukses");
}

runtime::Routine SistemMancing::DapatIkanBos() {
    // Together with the wait in TungguDapatIkan, the panel opens about 1 s after the strike.
    co_await runtime::Seconds(0.5f);
    Shown(Gui_Mancing, true, "Gui_Mancing", "DapatIkanBos");
    GetEngine().GetLog().Write("Dapat Ikan Bos1");
}

// Receives the reel-in game's result. Namaitem still holds the catch rolled at the strike, so a
// win needs no further data.
void SistemMancing::CallSelesaiMancing(bool DapatIkan) {
    if (DapatIkan) {
        BerhasilDapatIkan();
    } else {
        PlayClip(kClipLost, "CallSelesaiMancing");
    }
    PullBackForces("CallSelesaiMancing");
    // The panel is hidden before the event, so listeners run with the reel-in game already closed.
    Shown(Gui_Mancing, false, "Gui_Mancing", "CallSelesaiMancing");
    CheckDapatIkan.Invoke(GetEngine());
}

// Lands the catch: popup, inventory, then quest messages. A missing inventory or quest control
// loses only its own step.
void SistemMancing::BerhasilDapatIkan() {
    std::string icon;
    // A new item is made from Namaitem; the one TungguDapatIkan created served only for its
    // checks.
    std::shared_ptr<inventory::Item> item = CatchItem("BerhasilDapatIkan", nullptr, &icon);
    if (!item) {
        return;
    }
    // Set before the popup is shown, because InfoDapatIkan reads it in OnEnable.
    GambarItem = icon;
    Shown(Gui_DapatMancing, true, "Gui_DapatMancing", "BerhasilDapatIkan");
    if (inventory) {
        inventory->AddItem(item, 1);
    } else {
        GetEngine().GetLog().Error(Describe() +
                                   ": BerhasilDapatIkan: the catch is not stored: inventory is not set");
    }
    const std::string key = CatchKey(Namaitem);
    runtime::Log& log = GetEngine().GetLog();
    log.Write("Data yang di dapat : " + key);
    if (QuestKontrol) {
        QuestKontrol->SendText("item:" + key);
        // A fish named "Ikan Mas" sends "item:ikanmas" and the general "item:ikan"; "Rumput Laut"
        // sends only "item:rumputlaut", so rubbish does not count as a fish.
        if (!IsRubbish(Namaitem)) {
            QuestKontrol->SendText("item:ikan");
        }
    } else {
        log.Error(Describe() + ": BerhasilDapatIkan: no quest message sent: QuestKontrol is not set");
    }
    log.Write("Berhasil dapat ikan");
}

}  // namespace sorvi::game
