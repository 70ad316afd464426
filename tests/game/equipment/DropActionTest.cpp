/*
 * Performs the two inventory drop actions on a pair of eight-slot hotbars and checks the slots,
 * the log and the number of saves. ItemViewSorviDev places an inventory item in a slot, and
 * ItemViewSorviDevSamaLokasi swaps two slots of the hotbar. Tests fill both bars with Put, run an
 * action by name with Drop and compare the rows as text. A drop that works saves once; a rejected
 * one must change nothing and save nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "EquipmentFixture.h"
#include "common/CaseName.h"
#include "game/equipment/EquipmentReflection.h"
#include "platform/inventory/DropActionRegistry.h"
#include "platform/inventory/Hotbar.h"
#include "platform/reflect/Registry.h"
#include "platform/save/Saver.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"

namespace sorvi::game {
namespace {

// A drop somewhere that is not a slot.
constexpr int32_t kNoSlot = -100;

// Counts how often slot 0 is saved (every registered saver is stored at each slot save).
class SaveCounter final : public save::Saver {
public:
    static constexpr std::string_view kClassName = "SaveCounter";
    // Being asked for its data is the sign of a save; the empty JSON object is just a valid
    // answer.
    std::string SerializeSaveData() override {
        ++saves;
        return "{}";
    }
    void DeserializeAndLoadSaveData(const std::string&) override {}
    int saves = 0;
};

// The two hotbars of eight slots, a potion, a tonic and a ring in the inventory, and a database for
// the slot saves.
class DropActionTest : public testing::EquipmentTest {
protected:
    DropActionTest() {
        RegisterEquipment(engine.GetService<reflect::Registry>());
        const std::filesystem::path file =
            std::filesystem::path(::testing::TempDir()) /
            ("drop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
        // Removes what an earlier run left under the same name, so each test starts from an empty
        // database.
        std::filesystem::remove(file);
        engine.GetService<storage::StorageService>().Attach(storage::Database::Open(file, engine.GetLog()));
        runtime::GameObject& canvas = *engine.Find("Canvas");
        first = MakeHotbar("Item Hotbar", canvas, 8);
        view = MakeHotbar("ItemHotbarKonti", canvas, 8);
        counter = &engine.CreateObject("Saves").AddComponent<SaveCounter>();
        inventory->AddItem(items.CreateItem("Potion"), 3);
        inventory->AddItem(items.CreateItem("Tonic"), 1);
        inventory->AddItem(items.CreateItem("Ring"), 1);
        Begin();
        // Some tests compare the whole log, so lines from the setup have to go.
        engine.GetLog().Clear();
    }

    inventory::Hotbar* MakeHotbar(const char* name, runtime::GameObject& parent, int32_t slots) {
        auto& bar = engine.CreateObject(name, &parent.GetTransform()).AddComponent<inventory::Hotbar>();
        bar.slotCount = slots;
        bar.inventory = inventory;
        return &bar;
    }
    inventory::ItemInfo Held(const char* definition) {
        return inventory->GetItemInfo(*items.FindDefinition(definition));
    }
    // Both hotbars' slots as names, "-" for empty: "Potion,-,...".
    static std::string Row(const inventory::Hotbar& bar) {
        std::string out;
        for (int32_t i = 0; i < bar.SlotCount(); ++i) {
            const inventory::ItemInfo& info = bar.GetItemAt(i);
            out += (i > 0 ? "," : "") + (info.IsEmpty() ? std::string("-") : info.item->GetName());
        }
        return out;
    }
    // Fills both bars directly, without the action, so that a later difference between them comes
    // from the drop alone.
    void Put(const char* definition, int32_t slot) {
        first->AddItem(Held(definition), slot);
        view->AddItem(Held(definition), slot);
    }
    void Drop(const char* action, const inventory::ItemInfo& source, int32_t from, int32_t to) {
        inventory::DropHandler handler;
        handler.sourceItemInfo = source;
        handler.sourceIndex = from;
        // kNoSlot leaves the handler without a drop slot. Other bad indexes, such as -2 or 8, are
        // passed on so that the action itself has to reject them. The destination item is looked
        // up just for valid indexes, which keeps this helper from reading outside the bar.
        if (to != kNoSlot) {
            handler.dropSlot = inventory::DropSlotEventData{to};
            if (to >= 0 && to < first->SlotCount()) {
                handler.destinationItemInfo = first->GetItemAt(to);
            }
        }
        // Expected to be true for rejected drops as well, so the result does not tell whether the
        // drop took effect.
        EXPECT_TRUE(engine.GetService<inventory::DropActionRegistry>().Drop(action, handler));
    }

    inventory::Hotbar* first = nullptr;
    inventory::Hotbar* view = nullptr;
    SaveCounter* counter = nullptr;
};

TEST_F(DropActionTest, ADropLeavesEveryOtherSlotOfTheNameAndReplacesTheTarget) {
    Put("Potion", 5);
    Put("Tonic", 2);
    // The source index of -1 is accepted by this action, as the item comes from the inventory and
    // not from a slot; the swap action rejects it. In the first bar the Potion leaves slot 5 and
    // replaces the Tonic in slot 2. In the second bar both slots are emptied.
    Drop("ItemViewSorviDev", Held("Potion"), -1, 2);
    EXPECT_EQ(Row(*first), "-,-,Potion,-,-,-,-,-");
    EXPECT_EQ(Row(*view), "-,-,-,-,-,-,-,-") << "the second hotbar gets no add";
    EXPECT_EQ(counter->saves, 1);
    const std::vector<std::string> expected = {"ItemHotbarKonti", "8"};
    EXPECT_EQ(engine.GetLog().Texts(), expected);
}

TEST_F(DropActionTest, ADropOntoAnEmptySlotAddsTheItem) {
    Drop("ItemViewSorviDev", Held("Ring"), -1, 0);
    EXPECT_EQ(Row(*first), "Ring,-,-,-,-,-,-,-");
    EXPECT_EQ(counter->saves, 1);
}

TEST_F(DropActionTest, AMoveWithinTheHotbarSwapsBothHotbarsAndSaves) {
    Put("Potion", 1);
    Put("Tonic", 4);
    // Slots 1 and 4 trade places in both bars, unlike the action above, which adds to the first
    // bar alone.
    Drop("ItemViewSorviDevSamaLokasi", Held("Potion"), 1, 4);
    EXPECT_EQ(Row(*first), "-,Tonic,-,-,Potion,-,-,-");
    EXPECT_EQ(Row(*view), "-,Tonic,-,-,Potion,-,-,-");
    EXPECT_EQ(counter->saves, 1);
    const std::vector<std::string> expected = {"ItemHotbarKonti"};
    EXPECT_EQ(engine.GetLog().Texts(), expected);
}

TEST_F(DropActionTest, AMoveOntoAnEmptySlotEmptiesTheSource) {
    Put("Potion", 1);
    // The same swap with an empty partner: slot 1 receives the emptiness of slot 6, so the Potion
    // is moved and not copied.
    Drop("ItemViewSorviDevSamaLokasi", Held("Potion"), 1, 6);
    EXPECT_EQ(Row(*first), "-,-,-,-,-,-,Potion,-");
    EXPECT_EQ(Row(*view), "-,-,-,-,-,-,Potion,-");
}

struct BadDrop {
    const char* action;
    int32_t from;
    int32_t to;
    const char* error;
};

class BadDrops : public DropActionTest, public ::testing::WithParamInterface<BadDrop> {};

TEST_P(BadDrops, AreOneErrorLineNoChangeAndNoSave) {
    Put("Potion", 1);
    // Both rows joined into one string, so a change in either bar breaks the comparison.
    const std::string before = Row(*first) + "|" + Row(*view);
    Drop(GetParam().action, Held("Potion"), GetParam().from, GetParam().to);
    errors.ExpectWith({GetParam().error});
    EXPECT_EQ(Row(*first) + "|" + Row(*view), before);
    EXPECT_EQ(counter->saves, 0);
}

// Covers a missing slot and indexes on both sides of the valid 0 to 7, where 8 is the first past
// the end. The source slot is checked for the swap action alone.
INSTANTIATE_TEST_SUITE_P(
    Designer, BadDrops,
    ::testing::Values(
        BadDrop{"ItemViewSorviDev", -1, kNoSlot, "the drop has no drop slot"},
        BadDrop{
            "ItemViewSorviDev", -1, 8,
            "the drop slot ignored: index 8 is outside the slots of Canvas/Item Hotbar (Hotbar) (length 8)"},
        BadDrop{"ItemViewSorviDevSamaLokasi", 1, kNoSlot, "the drop has no drop slot"},
        BadDrop{"ItemViewSorviDevSamaLokasi", -1, 3,
                "the source slot ignored: index -1 is outside the slots of Canvas/Item Hotbar (Hotbar) "
                "(length 8)"},
        BadDrop{"ItemViewSorviDevSamaLokasi", 1, -2,
                "the drop slot ignored: index -2 is outside the slots of Canvas/Item Hotbar (Hotbar) (length "
                "8)"}),
    [](const auto& info) {
        // The action is part of the name because two rows share the same error text, and test
        // names must be unique.
        return std::string(info.param.action) + "_" + sorvi::testing::CaseName(info.param.error);
    });

TEST_F(DropActionTest, AMissingHotbarIsOneErrorLine) {
    // The action finds its bars by object name, so renaming one is enough to hide it. The first
    // bar stays empty too: a missing second bar stops the drop before anything is added.
    view->GetGameObject().SetName("Elsewhere");
    Drop("ItemViewSorviDev", Held("Potion"), -1, 2);
    errors.ExpectWith({"no Hotbar on a scene object named \"ItemHotbarKonti\""});
    EXPECT_EQ(Row(*first), "-,-,-,-,-,-,-,-");
    EXPECT_EQ(counter->saves, 0);
}

TEST_F(DropActionTest, AHotbarOfFewerThanEightSlotsIsOneErrorLine) {
    // Frees the name, so that the six-slot bar made next is the one found under it.
    view->GetGameObject().SetName("Old");
    MakeHotbar("ItemHotbarKonti", *engine.Find("Canvas"), 6);
    // Slot 2 would fit into six slots. The drop is still refused, because the bar's length is
    // checked on its own and not just the target index.
    Drop("ItemViewSorviDev", Held("Potion"), -1, 2);
    errors.ExpectWith({"has 6 slots, fewer than 8"});
    EXPECT_EQ(counter->saves, 0);
}

}  // namespace
}  // namespace sorvi::game
