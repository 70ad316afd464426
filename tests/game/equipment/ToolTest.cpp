/*
 * Follows a tool change through the whole game scene: an equipped item gives a tool number, the
 * tool switcher shows that tool, and the shown tool's description updates the tool name, the enemy
 * sensor's reach, the fishing buttons and the rod level. BeginTools has to run first, as it loads
 * the scene and finds the components that the other helpers use. Some tests start from an item and
 * others set IDAlat and call SetAlat directly. Failures must stop at the step concerned and leave
 * one error line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fishing/FishingFixture.h"
#include "game/equipment/SetAlatByID.h"
#include "game/equipment/SistemAlat.h"
#include "game/equipment/SistemWeapon.h"
#include "platform/inventory/Equipper.h"
#include "platform/inventory/ItemActionRegistry.h"
#include "platform/inventory/ItemUser.h"
#include "platform/sensor/RangeSensor.h"

namespace sorvi::game::testing {
namespace {

// The pond scene with the weapon controller (slot 0 and a sword in slot 1, drawn), the enemy sensor,
// the tool switcher over a bow (tool 0, reach 12) and a rod (tool 1, reach 0, level 1), and a bag
// whose equipper shows the tool items. The current-tool holder starts with the sword's name.
class ToolTest : public FishingTest {
protected:
    // The bow's reach is passed as text because it is pasted unquoted into the scene data, where
    // it must read as a number.
    void BeginTools(const std::string& bowReach = "12") {
        // The text starts with a comma because it continues the object list that Begin opens.
        Begin(R"(,
  {"name": "Senjata", "components": [{"class": "SistemWeapon", "ID_Weap": 1, "pakai": true,
    "Weap_Holder": [{"object": "Senjata/H0"}, {"object": "Senjata/H1"}],
    "UI_Weap_Holder": [{"object": "Senjata/I0"}, {"object": "Senjata/I1"}],
    "Weap_Obj": [{"object": "Senjata/M0"}, {"object": "Senjata/M1"}], "Ui_Kalah": {"object": "Senjata/K"}}],
   "children": [{"name": "H0"}, {"name": "H1"}, {"name": "I0"}, {"name": "I1"}, {"name": "M0"}, {"name": "K"},
                {"name": "M1", "components": [{"class": "MeleeWeapon"}], "children": [{"name": "Blade",
                  "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "HitBox"}]}]}]},
  {"name": "Aim", "components": [{"class": "RangeSensor", "range": 7, "detectTags": ["Enemy"]},
    {"class": "SistemDeteksiMusuh"}]},
  {"name": "Alat", "components": [{"class": "SistemAlat", "IDAlat": 0,
     "Alat": [{"object": "Alat/Panah"}, {"object": "Alat/Pancing"}]}],
   "children": [
     {"name": "Panah", "active": false, "components": [{"class": "SetInfoAlat", "NamaAlat": "Panah",
        "SetAreaAttack": )" +
              bowReach + R"(, "LevelPancing": 4}]},
     {"name": "Pancing", "active": false, "components": [{"class": "SetInfoAlat", "NamaAlat": "Pancing",
        "SetAreaAttack": 0, "LevelPancing": 1}]}]},
  {"name": "Tas", "components": [{"class": "Inventory"}, {"class": "Equipper"}, {"class": "ItemUser"}],
   "children": [
     {"name": "Pancing Kayu", "active": false, "components": [
        {"class": "ItemObject", "definitionName": "Pancing Kayu", "slot": "Alat"}, {"class": "SetAlatByID"}]},
     {"name": "Alat Jauh", "active": false, "components": [
        {"class": "ItemObject", "definitionName": "Alat Jauh", "slot": "Alat"}, {"class": "SetAlatByID"}]},
     {"name": "Bukan Alat", "active": false, "components": [
        {"class": "ItemObject", "definitionName": "Bukan Alat", "slot": "Lain"}, {"class": "SetAlatByID"}]}]})");
        // Both tool objects start inactive, so this name stands until a tool is shown and a test
        // can tell whether one was.
        KondisiAlatSaatIni::instance.Value()->NamaAlat = "Pedang";
        equipper = Object("Tas").GetComponent<inventory::Equipper>();
        tools = Object("Alat").GetComponent<SistemAlat>();
        weapon = Object("Senjata").GetComponent<SistemWeapon>();
    }

    std::shared_ptr<inventory::Item> Equip(const char* name) {
        // The item comes from the database by name, and its attributes there supply the tool
        // number.
        auto item = engine.GetService<inventory::ItemDatabaseService>().CreateItem(name);
        EXPECT_TRUE(equipper->Equip(item));
        return item;
    }
    // The bow is the first digit and the rod the second, so "01" means that just the rod is shown.
    std::string ToolRow() {
        return std::string(Shown("Alat/Panah") ? "1" : "0") + (Shown("Alat/Pancing") ? "1" : "0");
    }
    float Reach() { return Object("Aim").GetComponent<sensor::RangeSensor>()->GetRange(); }
    const std::string& ToolName() { return KondisiAlatSaatIni::instance.Value()->NamaAlat; }

    inventory::Equipper* equipper = nullptr;
    SistemAlat* tools = nullptr;
    SistemWeapon* weapon = nullptr;
};

TEST_F(ToolTest, EquippingTheRodSwitchesToToolOneOneFrameLater) {
    BeginTools();
    EXPECT_EQ(ToolName(), "Pedang") << "the holder keeps its scene value until a tool shows";
    Equip("Pancing Kayu");
    EXPECT_EQ(ToolRow(), "00") << "the binder waits one frame";
    engine.StepFrame();
    EXPECT_EQ(ToolRow(), "01");
    EXPECT_EQ(tools->IDAlat, 1);
    EXPECT_EQ(Object("Tas/Pancing Kayu").GetComponent<SetAlatByID>()->DapatID, 1);
    // The scene starts with the sword of slot 1 drawn, so the switch to a tool has to change the
    // slot as well.
    EXPECT_EQ(weapon->ID_Weap, 0) << "melee only";
    EXPECT_TRUE(Shown("Senjata/M0"));
    EXPECT_FALSE(Shown("Senjata/M1"));
    EXPECT_EQ(ToolName(), "Pancing");
    EXPECT_EQ(fishing->IDPancing, 1);
    // The sensor is loaded with a range of 7, so the 4 was written by the tool and is not a
    // leftover.
    EXPECT_FLOAT_EQ(Reach(), 4.0f) << "a reach of 0 is the standard one";
    EXPECT_EQ(Buttons(), "10100") << "the fishing controller arranged its buttons";
    EXPECT_EQ(LogLines().back(), "Alat Terganti");

    // Unequipping leaves the tool in hand.
    equipper->UnequipAll();
    engine.StepFrame();
    EXPECT_EQ(ToolRow(), "01");
    EXPECT_EQ(ToolName(), "Pancing");
}

TEST_F(ToolTest, TheBowSetsItsReachAndLeavesTheRodLevel) {
    BeginTools();
    // The bow's description carries a LevelPancing of 4 and the rod's has 1. Starting from 0
    // therefore shows a write from either of them.
    fishing->IDPancing = 0;
    tools->IDAlat = 0;
    tools->SetAlat();
    EXPECT_EQ(ToolRow(), "10");
    EXPECT_EQ(ToolName(), "Panah");
    EXPECT_FLOAT_EQ(Reach(), 12.0f);
    EXPECT_EQ(fishing->IDPancing, 0) << "only the rod writes its level";
    EXPECT_EQ(Buttons(), "01000") << "no rod: the attack button";
}

TEST_F(ToolTest, ANegativeReachIsTheStandardOne) {
    BeginTools("-3");
    // IDAlat is 0 in the scene, so this shows the bow, here with a reach of -3, which is treated
    // like 0.
    tools->SetAlat();
    EXPECT_FLOAT_EQ(Reach(), 4.0f);
}

// The rod's check while the line is out ends the cast but leaves the main interface hidden.
TEST_F(ToolTest, ChangingToolsWhileTheLineIsOutEndsTheCast) {
    BeginTools();
    // The rod has to be in hand before the cast, and the change to the bow then happens with the
    // line out.
    tools->IDAlat = 1;
    tools->SetAlat();
    CastIntoWater();
    tools->IDAlat = 0;
    tools->SetAlat();
    EXPECT_EQ(fishing->RunningRoutineCount(), 0u);
    EXPECT_FALSE(hook->IsActiveSelf());
    EXPECT_EQ(Buttons(), "01000");
    EXPECT_EQ(MainInterface(), "00");
}

// Items that name no tool: one error line, nothing switches.
TEST_F(ToolTest, AnItemThatNamesNoToolSwitchesNothing) {
    BeginTools();
    Equip("Alat Jauh");
    // The binder works a frame after the item is shown, so each item gets its frame before the
    // next one is equipped.
    engine.StepFrame();
    Equip("Bukan Alat");
    engine.StepFrame();
    EXPECT_EQ(ToolRow(), "00");
    EXPECT_EQ(tools->IDAlat, 0);
    // The sword is still selected, so the switch to melee must not happen until the tool number
    // has been accepted.
    EXPECT_EQ(weapon->ID_Weap, 1);
    errors.Expect(
        {"Tas/Alat Jauh (SetAlatByID): binding the tool ignored: index 7 is outside Alat (length 2)",
         "Tas/Bukan Alat (SetAlatByID): binding the tool ignored: item \"Bukan Alat\" has no integer "
         "attribute \"IDAlat\""});
}

// The item action "ChekAlat" (shown as "Equip") logs its word and re-applies the current tool for an
// item of tool number 0 only.
TEST_F(ToolTest, TheEquipActionReappliesTheToolForToolNumberZero) {
    BeginTools();
    auto& actions = engine.GetService<inventory::ItemActionRegistry>();
    EXPECT_EQ(actions.Create("ChekAlat")->DisplayName(), "Equip");
    auto* bag = Object("Tas").GetComponent<inventory::Inventory>();
    auto& items = engine.GetService<inventory::ItemDatabaseService>();
    // The action is invoked on items held in the bag, so one of each kind is added: tool number 0,
    // tool number 1, and no tool number.
    for (const char* name : {"Busur", "Pancing Kayu", "Bukan Alat"}) {
        bag->AddItem(items.CreateItem(name), 1);
    }
    // Both lookups rely on the item being known and in the bag, since the found definition is
    // dereferenced unchecked.
    auto held = [&](const char* name) { return bag->GetItemInfo(*items.FindDefinition(name)); };
    auto& user = *Object("Tas").GetComponent<inventory::ItemUser>();

    // The rod's number is 1, so the action logs its word and stops; no tool is shown.
    ASSERT_TRUE(actions.TryInvoke("ChekAlat", held("Pancing Kayu"), user));
    EXPECT_EQ(LogLines().back(), "Alat");
    EXPECT_EQ(ToolRow(), "00");
    // The bow item has number 0, so the current tool is applied again. IDAlat is still 0 from the
    // scene, hence the bow appears.
    ASSERT_TRUE(actions.TryInvoke("ChekAlat", held("Busur"), user));
    EXPECT_EQ(LogLines().back(), "Alat Terganti");
    EXPECT_EQ(ToolRow(), "10");
    // The return value is left unchecked here; the error line is what counts.
    actions.TryInvoke("ChekAlat", held("Bukan Alat"), user);
    errors.Expect({"ChekAlat ignored: item \"Bukan Alat\" has no integer attribute \"IDAlat\""});
}

// A tool description whose enemy sensor is not published still names the tool, rearranges the fishing
// buttons and sets the rod level; only the reach is skipped, with one error line.
TEST_F(FishingTest, AToolDescriptionSkipsOnlyTheStepOfAManagerThatIsMissing) {
    // The rod is loaded inactive so that its description does not run until the test turns it on.
    // This scene has no SistemDeteksiMusuh, unlike the one from BeginTools.
    Begin(R"(,{"name": "Rod", "active": false, "components": [
        {"class": "SetInfoAlat", "NamaAlat": "Pancing", "SetAreaAttack": 0, "LevelPancing": 1}]})");
    KondisiAlatSaatIni::instance.Value()->NamaAlat = "Panah";
    // Arranges the buttons for the bow first, so that the later change to "10000" can be put down
    // to the rod.
    fishing->CheckAlatPancing();
    ASSERT_EQ(Buttons(), "01000");
    // Activating the object is what runs its description; no frame step is needed before the
    // checks.
    Object("Rod").SetActive(true);
    EXPECT_EQ(KondisiAlatSaatIni::instance.Value()->NamaAlat, "Pancing");
    EXPECT_EQ(Buttons(), "10000") << "the rod's buttons";
    EXPECT_EQ(fishing->IDPancing, 1);
    errors.Expect({"Rod (SetInfoAlat): the tool in hand ignored: no SistemDeteksiMusuh is published"});
}

}  // namespace
}  // namespace sorvi::game::testing
