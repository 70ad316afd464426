#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/runtime/Log.h"

namespace sorvi::game::testing {

// The gate classes through the data path: items "Kunci" (a key), "Kunci Emas" (derived from it) and
// "Ramuan", and a player whose inventory the statistics hub reads and changes.
class GatesDataTest : public sorvi::testing::DataSceneTest {
protected:
    GatesDataTest() {
        app::RegisterPackageWithNeeds(registry, "game_dungeon");
        EXPECT_TRUE(engine.GetService<inventory::ItemDatabaseService>().LoadText(R"({
          "definitions": [ { "name": "Kunci" }, { "name": "Kunci Emas", "parent": "Kunci" }, { "name": "Ramuan" } ] })",
                                                                                 "items.json"));
    }

    // The player "Player" and the hub "Sistem", then `more` (objects of a JSON array, without brackets).
    bool LoadWithHub(const std::string& more) {
        return Load(R"([
          {"name": "Player", "tag": "Player", "components": [{"class": "PlayerMotor"}, {"class": "Inventory"}]},
          {"name": "Sistem", "components": [{"class": "CharacterStatsSorviDev",
            "inven": {"object": "Player", "component": "Inventory"},
            "D_ATK": [1], "D_MATK": [2], "D_CRITRATE": [0], "D_CRITDMG": [0], "MaxHP": [100], "MaxMana": [100],
            "TargetXP": [100]}]},
          )" + more +
                    "]");
    }

    void Give(const char* item, int32_t amount) {
        auto* bag = Object("Player").GetComponent<inventory::Inventory>();
        ASSERT_NE(bag, nullptr);
        EXPECT_TRUE(
            bag->AddItem(engine.GetService<inventory::ItemDatabaseService>().CreateItem(item), amount));
    }

    int32_t Held(const char* item) {
        const auto* definition = engine.GetService<inventory::ItemDatabaseService>().FindDefinition(item);
        return Object("Player").GetComponent<inventory::Inventory>()->GetItemAmount(*definition);
    }

    // The plain (not warning or error) log lines written from line `from` on.
    std::vector<std::string> InfoLines(size_t from = 0) {
        std::vector<std::string> out;
        const auto& lines = engine.GetLog().Lines();
        for (size_t i = from; i < lines.size(); ++i) {
            if (lines[i].kind == runtime::LogKind::Info) {
                out.push_back(lines[i].text);
            }
        }
        return out;
    }
    size_t LogSize() { return engine.GetLog().Lines().size(); }
};

}  // namespace sorvi::game::testing
