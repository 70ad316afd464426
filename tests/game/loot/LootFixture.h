#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "platform/inventory/Interactable.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"

namespace sorvi::game::testing {

// The loot classes through the data path: items with one derived definition, a coin pickup template
// (a body, a collider switched off, an interactable not yet interactable, its item and its arming
// after 1 s) and a plain template without a body.
class LootDataTest : public sorvi::testing::DataSceneTest {
protected:
    LootDataTest() {
        app::RegisterPackageWithNeeds(registry, "game_loot");
        EXPECT_TRUE(engine.GetService<inventory::ItemDatabaseService>().LoadText(R"({
          "definitions": [ { "name": "Sorvi Coin" }, { "name": "Kunci" }, { "name": "Kunci Emas", "parent": "Kunci" },
                           { "name": "Ramuan" } ],
          "currencies": [ { "name": "Sorvi Coin" } ] })",
                                                                                 "items.json"));
        files["templates/Koin.json"] = R"({"name": "Koin", "components": [
            {"class": "Rigidbody", "useGravity": false},
            {"class": "SphereCollider", "enabled": false, "radius": 0.3},
            {"class": "Interactable", "interactable": false},
            {"class": "SorviDevAmbilItemCustom", "NamaItem": "Ramuan"},
            {"class": "Drop_Aktif", "waktu": 1, "Col": {"object": "Koin", "component": "SphereCollider"}}]})";
        files["templates/Batu.json"] = R"({"name": "Batu"})";
    }

    // The live root objects of the loaded scene with this name.
    std::vector<runtime::GameObject*> Copies(const std::string& name) {
        std::vector<runtime::GameObject*> out;
        for (runtime::GameObject* o : engine.GetLoadedScene().RootObjects()) {
            if (o->GetName() == name && !o->IsMarkedForDestruction()) {
                out.push_back(o);
            }
        }
        return out;
    }

    void Give(const std::string& path, const char* item, int32_t amount) {
        auto* bag = Object(path).GetComponent<inventory::Inventory>();
        ASSERT_NE(bag, nullptr);
        EXPECT_TRUE(
            bag->AddItem(engine.GetService<inventory::ItemDatabaseService>().CreateItem(item), amount));
    }
};

}  // namespace sorvi::game::testing
