/*
 * Builds dungeon scenes for tests out of JSON fragments and reads back what the run paid. The
 * constructor prepares what the scenes refer to: registered classes, a save database, item
 * definitions, clips and the row template. A test joins fragments such as kPlayer and RunObjects
 * with commas and passes them to LoadScene, which installs them as one scene and runs a frame.
 * Held, Gold and Played then look at the player and the audio service. The fragments refer to each
 * other by object name, so a name changed in one place must change in the others.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/render/AudioService.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"
#include "platform/storage/TempDir.h"

namespace sorvi::game::testing {

// The dungeon classes through the data path, in a scene of a chosen name: items with icons ("Sorvi
// Coin", "Batu Rubi", "Pedang Tua", "Ramuan" and "Polos" without one), clips "Pukul1", "Pukul2",
// "Mati" and "Ambil", and scene pieces to put together: a player paid by the statistics hub, the
// shared sound player, an advert manager, storage for the gold's save and a run manager with its panels and a
// row template.
class DungeonDataTest : public sorvi::testing::DataSceneTest {
protected:
    // The classes come first, then the services and files, all before a test can call LoadScene.
    DungeonDataTest() {
        app::RegisterPackageWithNeeds(registry, "game_dungeon");
        // Gold payments save slot 0.
        engine.GetService<storage::StorageService>().Attach(
            storage::Database::OpenInDirectory(saves.Path(), engine.GetLog()));
        // "Sorvi Coin" is both an item and a currency, so a payment can be seen through Held as
        // well as Gold. "Polos" has no attributes and serves the case of a missing icon.
        EXPECT_TRUE(engine.GetService<inventory::ItemDatabaseService>().LoadText(R"({
          "definitions": [
            { "name": "Sorvi Coin", "attributes": { "Icon": { "type": "sprite", "value": "ikon_koin" } } },
            { "name": "Batu Rubi", "attributes": { "Icon": { "type": "sprite", "value": "ikon_rubi" } } },
            { "name": "Pedang Tua", "attributes": { "Icon": { "type": "sprite", "value": "ikon_pedang" } } },
            { "name": "Ramuan", "attributes": { "Icon": { "type": "sprite", "value": "ikon_ramuan" } } },
            { "name": "Polos" } ],
          "currencies": [ { "name": "Sorvi Coin" } ] })",
                                                                                 "items.json"));
        for (const char* clip : {"Pukul1", "Pukul2", "Mati", "Ambil"}) {
            files[std::string("assets/") + clip + ".json"] =
                R"({"kind": "audioclip", "data": {"length": 1}})";
        }
        // The row component finds its picture and two texts by paths inside the template. The
        // amount starts as "x", so a row whose amount was never written can be told from one that
        // was.
        files["templates/Baris.json"] = R"({"name": "Baris", "components": [
            {"class": "SorviDevItemRewards", "GambarItem": {"object": "Baris/Ikon", "component": "Image"},
             "Teksnya": {"object": "Baris/Nama", "component": "Text"},
             "TextJumlah": {"object": "Baris/Jumlah", "component": "Text"}}],
          "children": [{"name": "Ikon", "components": [{"class": "Image"}]},
                       {"name": "Nama", "components": [{"class": "Text"}]},
                       {"name": "Jumlah", "components": [{"class": "Text", "text": "x"}]}]})";
    }

    // Two objects without a trailing comma, to be joined with ", ". The coin amount starts at 0,
    // so Gold reads exactly what was paid, and the statistics object points to the player's
    // inventory.
    static constexpr const char* kPlayer = R"(
      {"name": "Player", "tag": "Player", "components": [{"class": "PlayerMotor"}, {"class": "Inventory"},
        {"class": "CurrencyOwner", "amounts": [{"currency": "Sorvi Coin", "amount": 0}]}]},
      {"name": "Sistem", "components": [{"class": "CharacterStatsSorviDev",
        "inven": {"object": "Player", "component": "Inventory"},
        "D_ATK": [1], "D_MATK": [2], "D_CRITRATE": [0], "D_CRITDMG": [0], "MaxHP": [100], "MaxMana": [100],
        "TargetXP": [100]}]})";
    // The sound player refers to the AudioSource on its own object.
    static constexpr const char* kSound = R"(
      {"name": "Suara", "components": [{"class": "AudioSource"},
        {"class": "KumpulanSuara", "source": {"object": "Suara", "component": "AudioSource"}}]})";
    static constexpr const char* kAds =
        R"({"name": "Iklan", "components": [{"class": "SorviDevAdsManager"}]})";

    // A run manager with both panels and the three row parents; `extra` adds designer fields.
    static std::string RunObjects(const std::string& extra = "") {
        // `extra` is pasted directly behind the last field, so it must be empty or begin with a
        // comma.
        std::string fields =
            R"("class": "DungeonSystem", "PrefabObject": {"template": "templates/Baris.json"},
          "LokasiSpawn": {"object": "Hadiah", "component": "Transform"},
          "LokasiSpawnRewards": {"object": "Hasil", "component": "Transform"},
          "LokasiInfoRewards": {"object": "Info", "component": "Transform"})";
        for (const char* panel : {"Quest", "Rewards"}) {
            for (const char* goal : {"Treasure", "Enemy", "Box"}) {
                // Field names have underscores and object names do not: Teks_Quest_Enemy refers to
                // the object TeksQuestEnemy. Two panels with three goals give six such fields.
                fields += std::string(R"(, "Teks_)") + panel + "_" + goal + R"(": {"object": "Teks)" + panel +
                          goal + R"(", "component": "Text"})";
            }
        }
        std::string objects = R"({"name": "Dungeon", "components": [{)" + fields + extra + "}]}";
        for (const char* parent : {"Hadiah", "Hasil", "Info"}) {
            // The parents need no components, since the fields above ask only for their Transform.
            objects += std::string(R"(, {"name": ")") + parent + R"("})";
        }
        for (const char* panel : {"Quest", "Rewards"}) {
            for (const char* goal : {"Treasure", "Enemy", "Box"}) {
                // Creates the six objects that the fields above refer to, so both loops must run
                // over the same panel and goal names.
                objects += std::string(R"(, {"name": "Teks)") + panel + goal +
                           R"(", "components": [{"class": "Text"}]})";
            }
        }
        return objects;
    }

    // `count` objects tagged `tag`, named <tag><i>.
    static std::string Tagged(const char* tag, int count) {
        // Tagged("Enemy", 2) gives Enemy0 and Enemy1, both tagged Enemy. A count of 0 gives an
        // empty string, and a caller that adds ", " before it would break the JSON.
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += std::string(out.empty() ? "" : ", ") + R"({"name": ")" + tag + std::to_string(i) +
                   R"(", "tag": ")" + tag + R"("})";
        }
        return out;
    }

    // Installs `objects` (comma-separated objects) as the only scene, named `scene`, and runs its first
    // frame.
    void LoadScene(const std::string& objects, const std::string& scene = "DungeonRevaz") {
        // Both files are written under fixed names, so a second call replaces the scene of the
        // first.
        files["scenes/D.json"] = R"({"scene": ")" + scene + R"(", "objects": [)" + objects + "]}";
        files["build.json"] = R"({"scenes": ["scenes/D.json"]})";
        // A failed ASSERT leaves only this function; the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(content.LoadBuildList("build.json", problems) && content.InstallBuildList())
            << ::testing::PrintToString(problems.Lines());
        engine.GetScenes().LoadScene(0);
        engine.StepFrame();
    }

    // Needs a scene with the player and a defined item, as both results are dereferenced
    // unchecked.
    int32_t Held(const char* item) {
        auto& items = engine.GetService<inventory::ItemDatabaseService>();
        return Object("Player").GetComponent<inventory::Inventory>()->GetItemAmount(
            *items.FindDefinition(item));
    }
    // Has the same need of a loaded player with a CurrencyOwner.
    double Gold() {
        return Object("Player").GetComponent<inventory::CurrencyOwner>()->GetAmount("Sorvi Coin");
    }

    // Members are constructed before the constructor's body, so the directory exists when the body
    // opens the database in it.
    sorvi::testing::TempDir saves;

    // The clip names in the order in which the audio service lists its plays, repeats included.
    std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const render::SoundPlay& play : engine.GetService<render::AudioService>().Plays()) {
            clips.push_back(play.clip);
        }
        return clips;
    }
};

}  // namespace sorvi::game::testing
