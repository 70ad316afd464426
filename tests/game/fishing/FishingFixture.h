#pragma once
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <functional>
#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "game/core/KondisiAlatSaatIni.h"
#include "game/fishing/CheckKail.h"
#include "game/fishing/SistemMancing.h"
#include "game/fishing/SistemPancingTest.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/quest/Message.h"
#include "platform/quest/MessageSystem.h"
#include "platform/render/AudioService.h"
#include "platform/render/LineRenderer.h"

namespace sorvi::game::testing {

// The catches: fish and rubbish that land at once or through the reel-in game, and broken ones; and
// tool items by tool number.
inline constexpr const char* kCatchItems = R"({
  "definitions": [
    { "name": "Ikan Mas", "attributes": { "Level": { "type": "int", "value": 0 },
        "Icon": { "type": "sprite", "value": "icons/ikan-mas" } } },
    { "name": "Ikan Kakap Merah", "attributes": { "Level": { "type": "int", "value": 3 },
        "Icon": { "type": "sprite", "value": "icons/kakap" } } },
    { "name": "Rumput Laut", "parent": "Ikan Mas" },
    { "name": "Sampah Plastik", "parent": "Ikan Mas" },
    { "name": "kaleng", "parent": "Ikan Mas" },
    { "name": "Kaleng", "parent": "Ikan Mas" },
    { "name": "Ikan Raksasa", "parent": "Ikan Kakap Merah", "attributes": { "Level": { "type": "int", "value": 4 } } },
    { "name": "Tanpa Level", "attributes": { "Icon": { "type": "sprite", "value": "icons/x" } } },
    { "name": "Tanpa Ikon", "attributes": { "Level": { "type": "int", "value": 0 } } },
    { "name": "Busur", "attributes": { "IDAlat": { "type": "int", "value": 0 } } },
    { "name": "Pancing Kayu", "attributes": { "IDAlat": { "type": "int", "value": 1 } } },
    { "name": "Alat Jauh", "attributes": { "IDAlat": { "type": "int", "value": 7 } } },
    { "name": "Bukan Alat" }
  ]
})";

// A pond scene read through the data path: the player (facing +Z) with the rod tip at (0, 1.5, 1) and
// the hook under it, a pond tagged "Water" whose surface (y = 0) spans z 4 to 12, a patch of ground
// (not water) at z 1.5 to 3.5 that a short cast lands on, the fishing buttons, the catch popup, the
// reel-in panel (three speed rows) and the sound player. The rod is in hand ("Pancing"); the catch
// tables hold one catch each: fresh water level 0 "Ikan Mas", level 1 "Ikan Kakap Merah"; salt water
// level 0 "Rumput Laut".
class FishingTest : public sorvi::testing::DataSceneTest {
protected:
    FishingTest() {
        app::RegisterPackageWithNeeds(registry, "game_equipment");
        engine.GetService<inventory::ItemDatabaseService>().LoadText(kCatchItems, "items.json");
        for (int i = 0; i < 6; ++i) {
            files["assets/c" + std::to_string(i) + ".json"] =
                R"({"kind": "audioclip", "data": {"length": 1}})";
        }
        files["assets/Anim.json"] = R"({"kind": "animator", "data": {"name": "P", "states": [
            {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
            {"name": "Tarik", "clip": "pull", "length": 0.5, "next": "Idle"}]}})";
        engine.GetService<quest::MessageSystem>().AddListener(
            [this](const quest::Message& m) { messages.push_back(m.name + ":" + m.parameter); });
    }

    static std::string Scene(const std::string& extra = "") {
        return R"([
  {"name": "Sistem", "components": [
    {"class": "CharacterStatsSorviDev", "inven": {"object": "Player", "component": "Inventory"},
     "D_ATK": [1], "D_MATK": [2], "D_CRITRATE": [0], "D_CRITDMG": [0], "MaxHP": [100], "MaxMana": [100],
     "TargetXP": [100]},
    {"class": "KondisiAlatSaatIni", "NamaAlat": "Pancing"},
    {"class": "QuestControl"}]},
  {"name": "Suara", "components": [{"class": "AudioSource"}, {"class": "KumpulanSuara",
    "source": {"object": "Suara", "component": "AudioSource"},
    "clips": [{"asset": "assets/c0.json"}, {"asset": "assets/c1.json"}, {"asset": "assets/c2.json"},
              {"asset": "assets/c3.json"}, {"asset": "assets/c4.json"}, {"asset": "assets/c5.json"}]}]},
  {"name": "Player", "tag": "Player", "components": [{"class": "PlayerMotor"}, {"class": "Inventory"},
    {"class": "Animator", "definition": {"asset": "assets/Anim.json"}}],
   "children": [{"name": "Ujung", "transform": {"position": [0, 1.5, 1]}, "children": [
     {"name": "Kail", "active": false, "components": [
       {"class": "Rigidbody", "constraints": "FreezeAll"}, {"class": "SphereCollider", "radius": 0.1},
       {"class": "CheckKail"}]}]}]},
  {"name": "Kolam", "tag": "Water", "transform": {"position": [0, -0.5, 8]},
   "components": [{"class": "BoxCollider", "size": [10, 1, 8]}]},
  {"name": "Tanah", "transform": {"position": [0, -0.5, 2.5]},
   "components": [{"class": "BoxCollider", "size": [2, 1, 2]}]},
  {"name": "Canvas", "children": [
    {"name": "Utama1"}, {"name": "Utama2"}, {"name": "Lempar"}, {"name": "Serang"}, {"name": "Selesai"},
    {"name": "Strike", "active": false}, {"name": "Indikator", "active": false},
    {"name": "Popup", "active": false, "components": [{"class": "InfoDapatIkan",
       "GambarNya": {"object": "Canvas/Popup/Gambar", "component": "Image"},
       "TeksNamaIkan": {"object": "Canvas/Popup/Nama", "component": "Text"}}],
     "children": [{"name": "Gambar", "components": [{"class": "Image"}]},
                  {"name": "Nama", "components": [{"class": "Text"}]}]}]},
  {"name": "Gui_Mancing", "active": false, "components": [{"class": "SistemPancingTest",
     "SpeedIkan": [[1, 2], [1, 2], [1, 2]], "ObjSpaceIkan": {"object": "Gui_Mancing/PaddleTarget"},
     "Obj_Kail": {"object": "Gui_Mancing/Penanda", "component": "Rigidbody2D"}, "KailTarik": 10,
     "ValueMancingTambah": 0.1, "ValueMancingKurang": 0.1,
     "SliderMancing": {"object": "Gui_Mancing/Slider", "component": "Slider"}}],
   "children": [{"name": "PaddleTarget"}, {"name": "Slider", "components": [{"class": "Slider"}]},
     {"name": "Penanda", "components": [{"class": "Rigidbody2D", "gravityScale": 0}]}]},
  {"name": "Mancing", "components": [{"class": "LineRenderer"}, {"class": "SistemMancing",
    "JauhLempar": 250, "TinggiLempar": 200,
    "Gui_Utama": [{"object": "Canvas/Utama1"}, {"object": "Canvas/Utama2"}],
    "Gui_Mancing": {"object": "Gui_Mancing"}, "Gui_DapatMancing": {"object": "Canvas/Popup"},
    "Obj_Kail": {"object": "Player/Ujung/Kail"}, "Obj_Tempat_Keluar_Kail": {"object": "Player/Ujung"},
    "Btn_LemparPancing": {"object": "Canvas/Lempar"}, "Btn_Attack": {"object": "Canvas/Serang"},
    "Btn_SelesaiMancing": {"object": "Canvas/Selesai"}, "Btn_StrikeIkan": {"object": "Canvas/Strike"},
    "IndikatorIkanKena": {"object": "Canvas/Indikator"},
    "QuestKontrol": {"object": "Sistem", "component": "QuestControl"},
    "inventory": {"object": "Player", "component": "Inventory"},
    "Player": {"object": "Player"}, "Line": {"object": "Mancing", "component": "LineRenderer"},
    "Pos1": {"object": "Player/Ujung", "component": "Transform"},
    "Pos2": {"object": "Player/Ujung/Kail", "component": "Transform"},
    "IkanAirTawar": [[{"value": "Ikan Mas", "weight": 1}], [{"value": "Ikan Kakap Merah", "weight": 1}]],
    "IkanAirAsin": [[{"value": "Rumput Laut", "weight": 1}]]}]})" +
               extra + "]";
    }

    // Loads the pond scene (with `extra` objects appended) and runs its first frame.
    void Begin(const std::string& extra = "") {
        ASSERT_TRUE(Load(Scene(extra))) << ::testing::PrintToString(problems.Lines());
        fishing = Object("Mancing").GetComponent<SistemMancing>();
        hook = &Object("Player/Ujung/Kail");
        motor = Object("Player").GetComponent<controller::PlayerMotor>();
        inventory = Object("Player").GetComponent<inventory::Inventory>();
        ASSERT_NE(fishing, nullptr);
    }

    bool Shown(const std::string& path) { return Object(path).IsActiveSelf(); }
    // Which of the cast, attack, finish and strike buttons and the bite indicator are shown, as "10010".
    std::string Buttons() {
        std::string out;
        for (const char* b :
             {"Canvas/Lempar", "Canvas/Serang", "Canvas/Selesai", "Canvas/Strike", "Canvas/Indikator"}) {
            out += Shown(b) ? '1' : '0';
        }
        return out;
    }
    std::string MainInterface() {
        return std::string(Shown("Canvas/Utama1") ? "1" : "0") + (Shown("Canvas/Utama2") ? "1" : "0");
    }

    CheckKail& Hook() { return *hook->GetComponent<CheckKail>(); }
    physics::Rigidbody& HookBody() { return *hook->GetComponent<physics::Rigidbody>(); }

    // Steps frames until `done()` holds after one, at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30.0f) {
        const float end = engine.GetTime().Now() + seconds;
        while (engine.GetTime().Now() < end) {
            engine.StepFrame();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // A cast that releases the hook, run until the hook's first contact. The bite loop's first wait
    // and window are queued as `wait` and `window` seconds.
    void CastIntoWater(float wait = 5.0f, float window = 1.0f) {
        engine.GetRandom().QueueDraw(wait);
        engine.GetRandom().QueueDraw(window);
        fishing->LemparPancing();
        fishing->LemparKaliNya();
        ASSERT_TRUE(RunUntil([&] { return Hook().SentuhObject; }, 5.0f));
    }

    // Runs frames until the bite window has just opened ("Ikan Kena" written).
    void RunToBite() {
        ASSERT_TRUE(RunUntil([&] { return fishing->IkanKena; }));
    }

    // Sounds played so far, by clip asset ("assets/c4.json").
    std::vector<std::string> Clips() {
        std::vector<std::string> out;
        for (const auto& play : engine.GetService<render::AudioService>().Plays()) {
            out.push_back(play.clip);
        }
        return out;
    }

    int32_t CountOf(const std::string& name) {
        const auto* definition = engine.GetService<inventory::ItemDatabaseService>().FindDefinition(name);
        return definition == nullptr ? -1 : inventory->GetItemAmount(*definition);
    }

    std::vector<std::string> LogLines() {
        std::vector<std::string> out;
        for (const auto& line : engine.GetLog().Lines()) {
            out.push_back(line.text);
        }
        return out;
    }
    bool Logged(const std::string& text) {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    SistemMancing* fishing = nullptr;
    runtime::GameObject* hook = nullptr;
    controller::PlayerMotor* motor = nullptr;
    inventory::Inventory* inventory = nullptr;
    std::vector<std::string> messages;
};

}  // namespace sorvi::game::testing
