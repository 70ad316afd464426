/*
 * Supplies item definitions as JSON text and a test base class that builds a complete equipment
 * setup in code. The constructor creates the objects and connects them through public fields but
 * steps no frame, so a derived test can still change the setup before Start runs. Everything hangs
 * off one engine, which the other members are created from and which owns the objects behind the
 * raw pointers. Small helpers then turn slot visibility and log lines into strings and move game
 * time forward.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "common/ErrorLines.h"
#include "game/core/KondisiAlatSaatIni.h"
#include "game/equipment/SistemWeapon.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Equipper.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/inventory/ItemUser.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game::testing {

// The item definitions the equipment tests equip and consume.
inline constexpr std::string_view kItems = R"({
  "categories": [ { "name": "Gear" } ],
  "definitions": [
    { "name": "Sword", "category": "Gear", "attributes": {
        "IDPedang": { "type": "int", "value": 2 }, "AutoHide": { "type": "bool", "value": false },
        "Attack": { "type": "int", "value": 10 }, "MAtk": { "type": "int", "value": 20 },
        "CritRate": { "type": "int", "value": 5 }, "CritDMG": { "type": "int", "value": 150 },
        "IDSenjata": { "type": "int", "value": 0 } } },
    { "name": "Auto Sword", "parent": "Sword", "attributes": {
        "IDPedang": { "type": "int", "value": 1 }, "AutoHide": { "type": "bool", "value": true } } },
    { "name": "Far Sword", "parent": "Sword", "attributes": { "IDPedang": { "type": "int", "value": 9 } } },
    { "name": "Bow Item", "attributes": { "IDSenjata": { "type": "int", "value": 3 } } },
    { "name": "Ring", "category": "Gear", "attributes": {
        "IDKategori": { "type": "int", "value": 1 }, "ATK": { "type": "int", "value": 3 },
        "MAtk": { "type": "int", "value": 4 }, "CritRate": { "type": "int", "value": 5 },
        "CritDMG": { "type": "int", "value": 6 }, "HP": { "type": "int", "value": 50 },
        "MP": { "type": "int", "value": 7 } } },
    { "name": "Other Ring", "parent": "Ring", "attributes": { "HP": { "type": "int", "value": 20 } } },
    { "name": "Far Ring", "parent": "Ring", "attributes": { "IDKategori": { "type": "int", "value": 3 } } },
    { "name": "Plain Thing" },
    { "name": "Potion", "attributes": {
        "HealAmount": { "type": "int", "value": 30 }, "StaminaAmount": { "type": "int", "value": 0 },
        "IDPartikel": { "type": "int", "value": 0 } } },
    { "name": "Tonic", "parent": "Potion", "attributes": {
        "HealAmount": { "type": "int", "value": 0 }, "StaminaAmount": { "type": "int", "value": 25 },
        "IDPartikel": { "type": "int", "value": 1 } } },
    { "name": "Odd Potion", "parent": "Potion", "attributes": { "IDPartikel": { "type": "int", "value": 5 } } }
  ]
})";

// A player with motor, melee manager, hub, inventory and equipper, the current-tool holder, and a
// weapon controller with three slots (0 unarmed; 1 and 2 with melee weapons) and an animator. Tests
// adjust the scene, then call Begin() to run the first frame (Start).
class EquipmentTest : public ::testing::Test {
protected:
    // Sizes the arrays below and drives the loop in the constructor, so the slot lists of the
    // weapon controller have this length too.
    static constexpr size_t kSlots = 3;

    EquipmentTest() {
        // Definitions are looked up by name later, so the text is loaded first. An entry with a
        // parent lists the attributes that differ from it: Odd Potion gives just IDPartikel 5,
        // which is past the end of the two effects that ItemActionTest sets up.
        items.LoadText(kItems, "items.json");
        player.SetTag("Player");
        motor = &player.AddComponent<controller::PlayerMotor>();
        melee = &player.AddComponent<controller::MeleeManager>();
        inventory = &player.AddComponent<inventory::Inventory>();
        player.AddComponent<inventory::CurrencyOwner>();
        equipper = &player.AddComponent<inventory::Equipper>();
        user = &player.AddComponent<inventory::ItemUser>();
        hub = &player.AddComponent<CharacterStatsSorviDev>();
        hub->inven = inventory;
        // The two entries of each D_ table differ, such as 10 and 12 here, so an expected total
        // reveals which entry was read.
        hub->D_ATK = {10, 12};
        hub->D_MATK = {20, 24};
        hub->D_CRITRATE = {0, 1};
        hub->D_CRITDMG = {0, 10};
        // These tables hold the same value twice, so a limit of 100 applies whichever entry is
        // read.
        hub->MaxHP = {100, 100};
        hub->MaxMana = {100, 100};
        hub->TargetXP = {100, 100};
        hub->ItemTambahan.resize(3);

        // The definition is filled completely before it is handed to the animator further down,
        // which shares it through the pointer.
        auto definition = std::make_shared<render::AnimatorDefinition>();
        definition->name = "Player";
        for (const char* state : {"Idle", "Kembali", "HighBack", "Skill1", "Skill2", "Emote"}) {
            render::AnimatorStateDefinition s;
            s.name = state;
            s.clipName = state;
            s.clipLength = 1.0f;
            // Idle loops and has no successor. The other states play once for their 1 second clip
            // and name Idle as the next state, so an action started by a test has a way back to
            // rest.
            s.loop = std::string_view(state) == "Idle";
            s.nextState = s.loop ? "" : "Idle";
            definition->states.push_back(s);
        }
        // The animator sits on a child named Model, not on the player itself, so the weapon
        // controller gets it through its anim field below.
        animator =
            &engine.CreateObject("Model", &player.GetTransform()).AddComponent<render::Animator>(definition);

        tool = &engine.CreateObject("Tools").AddComponent<KondisiAlatSaatIni>();
        tool->NamaAlat = "Pedang";

        runtime::GameObject& canvas = engine.CreateObject("Canvas");
        defeat = &engine.CreateObject("Ui_Kalah", &canvas.GetTransform());
        runtime::GameObject& weaponObject = engine.CreateObject("Weapons", &player.GetTransform());
        weapon = &weaponObject.AddComponent<SistemWeapon>();
        for (size_t i = 0; i < kSlots; ++i) {
            const std::string n = std::to_string(i);
            holders[i] = &engine.CreateObject("Holder" + n, &player.GetTransform());
            icons[i] = &engine.CreateObject("Icon" + n, &canvas.GetTransform());
            models[i] = &engine.CreateObject("Model" + n, &player.GetTransform());
            // Slot 0 stands for bare hands and gets no blade, hit box or MeleeWeapon. Code that
            // walks meleeWeapons must therefore skip entry 0, which stays null.
            if (i > 0) {
                runtime::GameObject& blade = engine.CreateObject("Blade", &models[i]->GetTransform());
                blade.AddComponent<physics::BoxCollider>().isTrigger = true;
                blade.AddComponent<controller::HitBox>();
                meleeWeapons[i] = &models[i]->AddComponent<controller::MeleeWeapon>();
            }
            // The three lists grow together, so index i means the same slot in holders, icons and
            // models. Adding to one list alone would shift the slots against each other.
            weapon->Weap_Holder.emplace_back(holders[i]);
            weapon->UI_Weap_Holder.emplace_back(icons[i]);
            weapon->Weap_Obj.emplace_back(models[i]);
        }
        // These fields are set after AddComponent has returned. That is early enough for Start,
        // which does not run until the first frame, but not for anything the component does while
        // it is being added.
        weapon->anim = animator;
        weapon->Ui_Kalah = defeat;
    }

    // Which objects of the slot row are active, as "010".
    template <class Row>
    static std::string Shown(const Row& row) {
        // One character per slot, in slot order: with slots 0 and 2 active the result is "101".
        // IsActiveSelf reads the object's own flag, so a hidden parent does not change the string.
        std::string out;
        for (const runtime::GameObject* o : row) {
            out += o->IsActiveSelf() ? '1' : '0';
        }
        return out;
    }
    std::string HolderRow() const { return Shown(holders); }
    std::string IconRow() const { return Shown(icons); }
    std::string ModelRow() const { return Shown(models); }

    // Joins the log lines with a newline after each, so a test can search the whole log for a
    // piece of text.
    std::string LogText() {
        std::string out;
        for (const auto& line : engine.GetLog().Lines()) {
            out += line.text + "\n";
        }
        return out;
    }

    void Begin() { engine.StepFrame(); }
    // Steps frames until `seconds` more game time has passed.
    void Run(float seconds) { engine.RunSeconds(seconds); }
    // Steps frames until `done()` holds after a frame; returns the game time then (the start of the
    // next frame), or -1 when `limit` seconds passed first.
    template <class Done>
    float StepUntil(Done done, float limit = 30.0f) {
        // The deadline is fixed once, from the time at the call. A limit of 0 therefore returns -1
        // without stepping a frame.
        const float end = engine.GetTime().Now() + limit;
        while (engine.GetTime().Now() < end) {
            engine.StepFrame();
            // The condition is tested after the step, so one that already holds still costs a
            // frame. A frame that crosses the deadline still counts if the condition holds after
            // it.
            if (done()) {
                return engine.GetTime().Now();
            }
        }
        return -1.0f;
    }

    // Must stay the first member: errors, items and player are initialised from it in declaration
    // order. Being first also makes it the last to be destroyed, so they do not outlive it.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    inventory::ItemDatabaseService& items = engine.GetService<inventory::ItemDatabaseService>();
    runtime::GameObject& player = engine.CreateObject("Player");
    // This pointer and those below are filled in the constructor body and do not own anything.
    // They point at components and objects that live in the engine, and dangle once a test has
    // destroyed the target.
    controller::PlayerMotor* motor = nullptr;
    controller::MeleeManager* melee = nullptr;
    inventory::Inventory* inventory = nullptr;
    inventory::Equipper* equipper = nullptr;
    inventory::ItemUser* user = nullptr;
    CharacterStatsSorviDev* hub = nullptr;
    render::Animator* animator = nullptr;
    KondisiAlatSaatIni* tool = nullptr;
    runtime::GameObject* defeat = nullptr;
    SistemWeapon* weapon = nullptr;
    std::array<runtime::GameObject*, kSlots> holders{};
    std::array<runtime::GameObject*, kSlots> icons{};
    std::array<runtime::GameObject*, kSlots> models{};
    // Entry 0 stays null for the whole test; entries 1 and 2 point at the components on the
    // matching models.
    std::array<controller::MeleeWeapon*, kSlots> meleeWeapons{};
};

}  // namespace sorvi::game::testing
