#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "common/ErrorLines.h"
#include "game/persistence/CharStatsSaver.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/PlayerMotorSorviDev.h"
#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Inventory.h"
#include "platform/runtime/Engine.h"
#include "platform/save/SaveManager.h"
#include "platform/storage/FaultyDisk.h"
#include "platform/storage/Program.h"
#include "platform/storage/TempDir.h"

namespace sorvi::game::testing {

// One run of the program over a save folder of its own, with the player (motor, owner, inventory), a
// statistics hub with three levels and the stats saver, made in code before their first frame.
// Restart() ends the run and starts a new one on the same folder, as a program restart does.
class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        mErrors = std::make_unique<sorvi::testing::ErrorLines>(GetEngine().GetLog());
        Begin();
    }

    void Restart() {
        mErrors->Check();
        mErrors.reset();
        mProgram.Restart();
        mErrors = std::make_unique<sorvi::testing::ErrorLines>(GetEngine().GetLog());
        Begin();
    }

    // What the program does when it starts: here the world is made in code, in the start scene.
    virtual void Begin() { MakeWorld(); }

    void MakeWorld() {
        runtime::Engine& e = GetEngine();
        player = &e.CreateObject("Player");
        motor = &player->AddComponent<PlayerMotorSorviDev>();
        motor->staminaRecovery = 0.0f;  // stamina stays where a test puts it
        player->AddComponent<inventory::CurrencyOwner>();
        auto& inventory = player->AddComponent<inventory::Inventory>();
        hub = &e.CreateObject("Sistem").AddComponent<CharacterStatsSorviDev>();
        hub->inven = runtime::Ref<inventory::Inventory>(&inventory);
        hub->D_ATK = {10, 20, 30};
        hub->D_MATK = {15, 25, 35};
        hub->D_CRITRATE = {5, 6, 7};
        hub->D_CRITDMG = {50, 60, 70};
        hub->MaxHP = {100, 100, 100};
        hub->MaxMana = {100, 100, 100};
        hub->TargetXP = {100, 100, 100};
        savers = &e.CreateObject("Savers");
        savers->SetActive(false);  // keys are set before the savers register
        stats = &savers->AddComponent<CharStatsSaver>();
        stats->key = "stats";
        AddSavers();
        savers->SetActive(true);
    }
    // More savers on `savers`, before it becomes active.
    virtual void AddSavers() {}

    runtime::Engine& GetEngine() { return mProgram.Engine(); }
    sorvi::testing::ErrorLines& Errors() { return *mErrors; }
    save::SaveManager& Manager() { return GetEngine().GetService<save::SaveManager>(); }
    // Slot 0 as storage holds it.
    std::map<std::string, std::string> Stored() {
        std::map<std::string, std::string> data;
        EXPECT_TRUE(mProgram.Database().ReadGroup(save::SaveManager::SlotGroup(0), data).Ok());
        return data;
    }
    std::string StoredRecord(const std::string& fullKey) {
        const auto data = Stored();
        const auto it = data.find(fullKey);
        return it == data.end() ? std::string() : it->second;
    }
    // Files a record in storage's slot 0, and the manager reads the slot again.
    void WriteRecord(const std::string& fullKey, const std::string& text) {
        EXPECT_TRUE(mProgram.Database().WriteEntry(save::SaveManager::SlotGroup(0), fullKey, text).Ok());
        EXPECT_TRUE(Manager().LoadSlot(0));  // as the manager reads it when a scene loads
    }
    size_t LogCount(const std::string& text) {
        const auto& lines = GetEngine().GetLog().Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                 [&](const runtime::LogLine& l) { return l.text == text; }));
    }
    bool Logged(const std::string& text) { return LogCount(text) > 0; }

    sorvi::testing::TempDir mDir;
    sorvi::testing::FaultyDisk mDisk;  // a healthy disk until a test breaks it (before the database opens)
    sorvi::testing::Program mProgram{mDir.Path()};
    std::unique_ptr<sorvi::testing::ErrorLines> mErrors;
    runtime::GameObject* player = nullptr;
    PlayerMotorSorviDev* motor = nullptr;
    CharacterStatsSorviDev* hub = nullptr;
    runtime::GameObject* savers = nullptr;
    CharStatsSaver* stats = nullptr;
};

}  // namespace sorvi::game::testing
