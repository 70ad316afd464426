#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "platform/inventory/InventorySaver.h"
#include "platform/inventory/ItemCollection.h"

namespace sorvi::inventory {
namespace {

class InventorySavers : public testing::InventoryTest {
protected:
    Inventory& inv = engine.CreateObject("Player").AddComponent<Inventory>();
    InventorySaver& saver = inv.GetGameObject().AddComponent<InventorySaver>();
};

TEST_F(InventorySavers, ARestartedProgramGetsTheSameItemsUnderTheSameIds) {
    inv.AddItem(Items().CreateItem("Potion"), 3);
    inv.AddItem(Items().CreateItem("Ring"), 1);
    const uint32_t potionId = inv.GetItemInfo(Def("Potion")).item->GetId();
    const uint32_t ringId = inv.GetItemInfo(Def("Ring")).item->GetId();
    const std::string record = saver.SerializeSaveData();

    runtime::Engine restarted;  // a new program with the same item file
    ASSERT_TRUE(restarted.GetService<ItemDatabaseService>().Load(testing::FixturePath("items.json")));
    Inventory& again = restarted.CreateObject("Player").AddComponent<Inventory>();
    InventorySaver& restorer = again.GetGameObject().AddComponent<InventorySaver>();
    restorer.DeserializeAndLoadSaveData(record);

    const ItemDatabaseService& items = restarted.GetService<ItemDatabaseService>();
    const ItemInfo potion = again.GetItemInfo(*items.FindDefinition("Potion"));
    ASSERT_FALSE(potion.IsEmpty());
    EXPECT_EQ(potion.item->GetId(), potionId);
    EXPECT_EQ(potion.amount, 3);
    EXPECT_EQ(again.GetItemInfo(*items.FindDefinition("Ring")).item->GetId(), ringId);
    EXPECT_NE(
        restarted.GetService<ItemDatabaseService>().CreateItem(*items.FindDefinition("Potion"))->GetId(),
        potionId)
        << "fresh IDs never repeat a restored one";
}

TEST_F(InventorySavers, RestoreReplacesTheContentsAndSkipsWhatCannotBeRemade) {
    inv.AddItem(Items().CreateItem("Potion"), 2);
    inv.AddItem(Items().CreateItem("Ring"), 1);
    saver.DeserializeAndLoadSaveData(R"({"Items": {"type": "list", "value": [
        {"ID": {"type": "uint32", "value": 900}, "Definition": {"type": "string", "value": "Potion"},
         "Amount": {"type": "int32", "value": 5}, "Collection": {"type": "string", "value": "Main"}},
        {"ID": {"type": "uint32", "value": 901}, "Definition": {"type": "string", "value": "Unknown"},
         "Amount": {"type": "int32", "value": 1}, "Collection": {"type": "string", "value": "Main"}},
        {"ID": {"type": "uint32", "value": 902}, "Definition": {"type": "string", "value": "Ring"},
         "Amount": {"type": "int32", "value": 1}, "Collection": {"type": "string", "value": "Bag"}}]}})");
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 5);
    EXPECT_EQ(inv.GetItemAmount(Def("Ring")), 0) << "the old contents went; the ring's collection is unknown";
    errors.Expect(
        {"inventory: no item definition named \"Unknown\"",
         "Player (InventorySaver): saved collection 'Bag' is not in the inventory; its items are skipped"});
}

TEST_F(InventorySavers, ARecordThatDoesNotRebuildChangesNothing) {
    inv.AddItem(Items().CreateItem("Potion"), 2);
    saver.DeserializeAndLoadSaveData(R"({"Items": {"type": "int32", "value": 1}})");
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 2);
}

}  // namespace
}  // namespace sorvi::inventory
