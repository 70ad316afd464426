/*
 * Covers two ways to save by hand: SaveManual puts hotbar records into the manager's slot data in
 * memory, while CobaSave has the slot saved before it returns. No test steps a frame, so whatever
 * is checked has to happen within the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "PersistenceFixture.h"
#include "game/persistence/SistemSaveManual.h"
#include "game/persistence/SorviDevCobaSave.h"
#include "platform/inventory/Hotbar.h"
#include "platform/inventory/HotbarSaver.h"
#include "platform/quest/SaveSlotSystem.h"

namespace sorvi::game {
namespace {

using testing::PersistenceTest;

class ManualSaveTest : public PersistenceTest {
protected:
    // Runs while the savers' object is still inactive, so both keys are set before registration.
    // They must differ, since two savers of one type on one object have nothing else to tell their
    // full keys apart.
    void AddSavers() override {
        savers->AddComponent<inventory::Hotbar>();
        first = &savers->AddComponent<inventory::HotbarSaver>();
        first->key = "first";
        second = &savers->AddComponent<inventory::HotbarSaver>();
        second->key = "second";
    }

    inventory::HotbarSaver* first = nullptr;
    inventory::HotbarSaver* second = nullptr;
};

TEST_F(ManualSaveTest, StoresEachHotbarSaverIntoTheSlotDataOnly) {
    auto& manual = GetEngine().CreateObject("Manual").AddComponent<SistemSaveManual>();
    EXPECT_EQ(SistemSaveManual::instance.Value().Get(), &manual);
    // The empty entry sits in the middle to show that the loop goes on past it: index 1 gets the
    // error line and index 2 is still stored.
    manual.SaveHotbar = {runtime::Ref<inventory::HotbarSaver>(first), runtime::Ref<inventory::HotbarSaver>(),
                         runtime::Ref<inventory::HotbarSaver>(second)};
    manual.SaveManual();
    EXPECT_EQ(LogCount("Data ke save"), 2u);
    Errors().Expect({"Manual (SistemSaveManual): SaveManual skipped SaveHotbar 1: it is not set"});
    const auto& data = Manager().SlotData();
    EXPECT_TRUE(data.contains("Savers_HotbarSaver_first"));
    EXPECT_TRUE(data.contains("Savers_HotbarSaver_second"));
    EXPECT_FALSE(data.contains("Savers_CharStatsSaver_stats")) << "only the hotbar savers are stored";
    EXPECT_TRUE(Stored().empty()) << "nothing is written to storage";
}

TEST_F(ManualSaveTest, ARefusedStoreSaysNothingWasSaved) {
    auto& manual = GetEngine().CreateObject("Manual").AddComponent<SistemSaveManual>();
    manual.SaveHotbar = {runtime::Ref<inventory::HotbarSaver>(first)};
    // The reference in SaveHotbar still points at a living component; it is the manager that
    // refuses it, and then the success line must stay away.
    Manager().Unregister(*first);
    manual.SaveManual();
    EXPECT_FALSE(Logged("Data ke save"));
    Errors().ExpectWith({"not stored: the saver is not registered"});
}

TEST_F(ManualSaveTest, CobaSaveSavesTheSaveSlotSystemsSlotAtOnce) {
    auto& button = GetEngine().CreateObject("Coba").AddComponent<SorviDevCobaSave>();
    button.CobaSave();
    EXPECT_TRUE(Logged("Save slot 0 saved")) << "within the call, not at the end of a frame";
    EXPECT_FALSE(GetEngine().GetService<quest::SaveSlotSystem>().IsSavePending(0));
}

}  // namespace
}  // namespace sorvi::game
