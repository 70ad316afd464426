/*
 * Loads equipment scenes from JSON text and checks that the components come up wired and working.
 * The fixture registers the package and an in-memory projectile template, a test calls Load, and
 * then follows references, button bindings and published instances from one object to another. The
 * second test looks just at what registration declares, without a scene, and the last one shows a
 * mistyped field being refused.
 */
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <string>

#include "app/PackageRegistrations.h"
#include "game/equipment/GenericAnimationActionSorviDev.h"
#include "game/equipment/SistemDeteksiMusuh.h"
#include "game/equipment/SistemHeal.h"
#include "game/equipment/SistemSkill.h"
#include "game/equipment/SistemTembak.h"
#include "game/equipment/SistemWeapon.h"
#include "platform/inventory/DropActionRegistry.h"
#include "platform/inventory/ItemActionRegistry.h"
#include "platform/render/Button.h"

namespace sorvi::game {
namespace {

class EquipmentDataTest : public sorvi::testing::DataSceneTest {
protected:
    // The scene text names its classes as strings, so registration has to come before any test
    // calls Load. The key in files must match the path that Gun gives in m_Projectile.
    EquipmentDataTest() {
        app::RegisterPackageWithNeeds(registry, "game_equipment");
        files["templates/Arrow.json"] = R"({"name": "Arrow", "components": [
            {"class": "Rigidbody", "useGravity": false}, {"class": "AutoNembak", "TembakanSPD": 40}]})";
    }
};

// References are object paths, and some point forward: Weapons names Canvas/Icon0 before Canvas
// appears in the list, so they cannot be resolved while reading from top to bottom. Kalah, the
// holders and the models carry no "active": false, so a test that finds one of them hidden sees
// the work of a component, not of the data.
const char* kScene = R"([
  {"name": "Tools", "components": [{"class": "KondisiAlatSaatIni", "NamaAlat": "Pedang"}]},
  {"name": "Player", "components": [{"class": "PlayerMotor"},
    {"class": "GenericAnimationActionSorviDev", "actionInput": "Q", "animationClip": "Skill1",
     "AnimasiSkill": true, "CheckSkill": true, "IDSkil": 0}],
   "children": [{"name": "Holder0"}, {"name": "Holder1"}, {"name": "Model0"}, {"name": "Model1"}]},
  {"name": "Weapons", "components": [{"class": "SistemWeapon", "ID_Weap": 1,
    "Weap_Holder": [{"object": "Player/Holder0"}, {"object": "Player/Holder1"}],
    "UI_Weap_Holder": [{"object": "Canvas/Icon0"}, {"object": "Canvas/Icon1"}],
    "Weap_Obj": [{"object": "Player/Model0"}, {"object": "Player/Model1"}],
    "Ui_Kalah": {"object": "Canvas/Kalah"}}]},
  {"name": "Canvas", "children": [{"name": "Kalah"}, {"name": "Icon0"}, {"name": "Icon1"},
    {"name": "SkillA", "components": [{"class": "SkillSystem", "LamaCoolDown": 5,
       "ObjectAtas": {"object": "Canvas/SkillA/Atas"},
       "ObjGambar": {"object": "Canvas/SkillA/Atas", "component": "Image"},
       "TeksCD": {"object": "Canvas/SkillA/CD", "component": "Text"}}],
     "children": [{"name": "Atas", "active": false, "components": [{"class": "Image"}]},
                  {"name": "CD", "active": false, "components": [{"class": "Text"}]}]},
    {"name": "BtnSkill", "components": [{"class": "Button",
       "onClick": [{"object": "Skills", "component": "SistemSkill", "method": "BtnSkillCD", "argument": 0}]}]}]},
  {"name": "Skills", "components": [{"class": "SistemSkill",
    "Skill": [{"object": "Canvas/SkillA", "component": "SkillSystem"}]}]},
  {"name": "Heal", "components": [{"class": "SistemHeal",
    "Partikel": [{"object": "Heal/P0", "component": "ParticleSystem"}]}],
   "children": [{"name": "P0", "components": [{"class": "ParticleSystem"}]}]},
  {"name": "Aim", "components": [{"class": "RangeSensor", "detectTags": ["Enemy"]}, {"class": "SistemDeteksiMusuh"}]},
  {"name": "Gun", "components": [{"class": "SistemTembak", "m_Projectile": {"template": "templates/Arrow.json"},
    "m_ProjectileSpawnPoint": {"object": "Gun", "component": "Transform"}}]}
])";

TEST_F(EquipmentDataTest, AScenePlaysTheEquipmentThroughTheDataPath) {
    // A failed load has to stop the test here, because the lines below dereference looked-up
    // objects without a check.
    ASSERT_TRUE(Load(kScene)) << ::testing::PrintToString(problems.Lines());
    SistemWeapon& weapon = *Object("Weapons").GetComponent<SistemWeapon>();
    EXPECT_EQ(SistemWeapon::instance.Value().Get(), &weapon);
    // No frame is stepped by the test itself, so the weapon controller must have hidden this
    // object by the time Load returns.
    EXPECT_FALSE(Object("Canvas/Kalah").IsActiveSelf());
    // ID_Weap is 1 in the scene, so entry 1 of Weap_Holder is shown and entry 0 is hidden.
    EXPECT_TRUE(Object("Player/Holder1").IsActiveSelf());
    EXPECT_FALSE(Object("Player/Holder0").IsActiveSelf());

    auto& gate = *Object("Player").GetComponent<GenericAnimationActionSorviDev>();
    EXPECT_EQ(gate.actionInput, "Q");
    EXPECT_EQ(gate.animationClip, "Skill1");
    EXPECT_TRUE(gate.AnimasiSkill);
    EXPECT_TRUE(gate.CheckSkill);

    // The click runs through the bound data: onClick names SistemSkill on Skills, calls BtnSkillCD
    // with argument 0, and entry 0 of its Skill list is the SkillSystem on Canvas/SkillA.
    ASSERT_TRUE(Object("Canvas/BtnSkill").GetComponent<render::Button>()->Click());
    const SkillSystem& skill = *Object("Canvas/SkillA").GetComponent<SkillSystem>();
    EXPECT_TRUE(skill.SkillTerpakai);
    // LamaCoolDown is 5, and the text already reads 4 straight after the click, before any further
    // frame.
    EXPECT_EQ(Object("Canvas/SkillA/CD").GetComponent<render::Text>()->text, "4");
    // The same click reaches the weapon controller as well, and the model expected to be visible
    // is the one at index ID_Weap, 1.
    EXPECT_TRUE(weapon.pakai);
    EXPECT_TRUE(Object("Player/Model1").IsActiveSelf());

    Object("Gun").GetComponent<SistemTembak>()->Shoot();
    // The copy carries the template's own name. No object in the scene is called Arrow, so a hit
    // here can come just from the shot.
    EXPECT_NE(engine.Find("Arrow"), nullptr);
    EXPECT_EQ(SistemDeteksiMusuh::instance.Value()->GetSensor(),
              Object("Aim").GetComponent<sensor::RangeSensor>());
    SistemHeal::instance.Value()->FungsiPartikel(0);
    EXPECT_EQ(Object("Heal/P0").GetComponent<render::ParticleSystem>()->PlayCount(), 1);
}

TEST_F(EquipmentDataTest, DesignerBoundMethodsAndActionsAreDeclared) {
    const reflect::ClassInfo* weapon = registry.FindClass("SistemWeapon");
    ASSERT_NE(weapon, nullptr);
    // Scene data binds these methods by string, so renaming one in C++ without its declaration
    // would go unnoticed until a scene is loaded. EXPECT rather than ASSERT lets one run report
    // each missing name.
    for (const char* method : {"Btn_Senjata", "PakaiSenjataOtomatis", "SimpanSenjataOtomatis", "SetMeleeOnly",
                               "SwapWeapon", "SetKemampuanSenjata"}) {
        EXPECT_NE(weapon->FindMethod(method), nullptr) << method;
    }
    const reflect::ClassInfo* gate = registry.FindClass("GenericAnimationActionSorviDev");
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->FindMethod("MainAnimasi"), nullptr);
    EXPECT_EQ(gate->FindMethod("CustomStamina"), nullptr) << "two arguments cannot be bound";
    // Both registries are filled by the package registration in the fixture's constructor; no
    // scene is loaded in this test.
    for (const char* name : {"ItemHealingSorviDev", "CheckSenjata"}) {
        EXPECT_TRUE(engine.GetService<inventory::ItemActionRegistry>().Has(name)) << name;
    }
    for (const char* name : {"ItemViewSorviDev", "ItemViewSorviDevSamaLokasi"}) {
        EXPECT_TRUE(engine.GetService<inventory::DropActionRegistry>().Has(name)) << name;
    }
}

// LamaCoolDown takes a number, as the 5 in kScene shows. The string "five" must make the whole
// load fail and leave a problem line, rather than fall back to a default value.
TEST_F(EquipmentDataTest, AWrongFieldTypeRefusesTheScene) {
    EXPECT_FALSE(
        Load(R"([{"name": "Skills", "components": [{"class": "SkillSystem", "LamaCoolDown": "five"}]}])"));
    EXPECT_FALSE(problems.Lines().empty());
}

}  // namespace
}  // namespace sorvi::game
