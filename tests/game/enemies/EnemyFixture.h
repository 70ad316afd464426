#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/MeleeAIControllerSorviDev.h"
#include "game/enemies/Musuh_Stats.h"
#include "game/enemies/SimpleMeleeAIControllerSorviDev.h"
#include "game/enemies/SistemSpawnObject.h"
#include "game/enemies/TextDMG.h"
#include "game/loot/Drop_Aktif.h"
#include "game/loot/Loot_Drop.h"
#include "game/loot/SorviDevAmbilItemCustom.h"
#include "game/player/HubFixture.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/MeleeManager.h"
#include "platform/inventory/Interactable.h"
#include "platform/inventory/InventorySaver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/render/Text.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"
#include "platform/storage/TempDir.h"

namespace sorvi::game::testing {

// What an enemy of the tests is made with; each part can be left out to show a designer error.
struct EnemyParts {
    bool simple = true;  // the simple controller, else the full one
    bool loot = true;
    bool dieState = true;
    bool agent = true;
    bool controller = true;
};

// One enemy as the tests build it: every part, or null where it was left out.
struct Enemy {
    runtime::GameObject* object = nullptr;
    controller::MeleeAIBase* ai = nullptr;
    Musuh_Stats* stats = nullptr;
    Loot_Drop* loot = nullptr;
    render::Animator* animator = nullptr;
    render::NavMeshAgent* agent = nullptr;
    physics::Rigidbody* body = nullptr;
    render::Text* plate = nullptr;
};

// The hub's player (tagged "Player", facing +x) with storage for the gold saves, a damage-number
// spawner at the origin with its template, and a coin pickup template ("Koin": a body, a collider
// switched off, an interactable that is not yet, the item "Potion" and its arming after 1 s).
// MakeEnemy builds an enemy whose controller's events run the statistics' hit reaction and death
// step (or, with `bindSimpleDeath`, the simple controller's own death handler).
class EnemyTest : public HubTest {
protected:
    EnemyTest() {
        database = storage::Database::OpenInDirectory(dir.Path(), engine.GetLog());
        engine.GetService<storage::StorageService>().Attach(database);
        player.AddComponent<inventory::InventorySaver>();
        player.SetTag("Player");
        player.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});

        number.AddComponent<TextDMG>();
        engine.CreateTemplate("Teks", &number.GetTransform()).AddComponent<render::TextMesh>();
        spawner.SpawnObject.emplace_back(&number);

        auto& coinBody = coin.AddComponent<physics::Rigidbody>();
        coinBody.useGravity = false;
        auto& collider = coin.AddComponent<physics::SphereCollider>();
        collider.SetEnabled(false);
        coin.AddComponent<inventory::Interactable>().interactable = false;
        coin.AddComponent<SorviDevAmbilItemCustom>().NamaItem = "Potion";
        auto& arming = coin.AddComponent<Drop_Aktif>();
        arming.waktu = 1.0f;
        arming.Col = &collider;
    }

    static std::shared_ptr<render::AnimatorDefinition> Moves(bool withDie) {
        auto d = std::make_shared<render::AnimatorDefinition>();
        d->name = "Goblin";
        for (const char* name : {"Idle", "Roll", "Hit", "Die"}) {
            if (!withDie && std::string(name) == "Die") {
                continue;
            }
            render::AnimatorStateDefinition state;
            state.name = name;
            state.clipLength = 1.0f;
            state.loop = true;
            d->states.push_back(state);
        }
        return d;
    }

    // An enemy at `position`, built inactive and then activated, so that its enable step sees the
    // fields set here: DataHP 50, IDLevel 4, NamaMusuh "Goblin", 30 experience, 12 gold, knock 3, a
    // name plate child, and loot of exactly one coin per roll.
    Enemy MakeEnemy(EnemyParts parts = {}, runtime::Vector3 position = {0.0f, 0.0f, 5.0f},
                    bool bindSimpleDeath = false) {
        Enemy e;
        e.object = &engine.CreateObject("Goblin");
        e.object->SetTag("Enemy");
        e.object->SetActive(false);
        e.object->GetTransform().SetPosition(position);
        e.body = &e.object->AddComponent<physics::Rigidbody>();
        e.body->useGravity = false;
        e.animator = &e.object->AddComponent<render::Animator>(Moves(parts.dieState));
        if (parts.agent) {
            e.agent = &e.object->AddComponent<render::NavMeshAgent>();
        }
        e.object->AddComponent<controller::MeleeManager>();
        if (parts.controller) {
            if (parts.simple) {
                auto& simple = e.object->AddComponent<SimpleMeleeAIControllerSorviDev>();
                simple.Data_EXP = 30;
                simple.Data_Gold = 12;
                e.ai = &simple;
            } else {
                e.ai = &e.object->AddComponent<MeleeAIControllerSorviDev>();
            }
            e.ai->targetTag = "Nobody";  // stands still: no chase moves or stops the body
        }
        e.stats = &e.object->AddComponent<Musuh_Stats>();
        e.stats->DataHP = 50;
        e.stats->IDLevel = 4;
        e.stats->NamaMusuh = "Goblin";
        e.stats->Data_EXP = 30;
        e.stats->Data_Gold = 12;
        e.stats->EffectKnock = 3.0f;
        if (parts.loot) {
            e.loot = &e.object->AddComponent<Loot_Drop>();
            e.loot->_GachaRate = {{1, 1}};
            e.loot->_prefabsList = {{runtime::Ref<runtime::GameObject>(&coin), 1}};
        }
        e.plate = &engine.CreateObject("Plate", &e.object->GetTransform()).AddComponent<render::Text>();
        if (e.ai != nullptr) {
            Musuh_Stats* stats = e.stats;
            auto* simple = dynamic_cast<SimpleMeleeAIControllerSorviDev*>(e.ai);
            e.ai->onReceiveDamage.AddListener(
                [stats](const controller::DamageRecord&) { stats->TerkenaDMG(); });
            if (bindSimpleDeath && simple != nullptr) {
                e.ai->onDead.AddListener([simple] { simple->MusuhMati(); });
            } else {
                e.ai->onDead.AddListener([stats] { stats->MusuhMati(); });
            }
        }
        e.object->SetActive(true);
        return e;
    }

    static controller::DamageRecord Hit(int32_t value, bool critical = false) {
        controller::DamageRecord record = controller::DamageRecord::FromValue(value);
        record.CritActive = critical;
        return record;
    }

    // The live copies of a template, by name, in the loaded scene.
    std::vector<runtime::GameObject*> Copies(const std::string& name) {
        std::vector<runtime::GameObject*> out;
        for (runtime::GameObject* o : engine.GetLoadedScene().RootObjects()) {
            if (o->GetName() == name && !o->IsMarkedForDestruction()) {
                out.push_back(o);
            }
        }
        return out;
    }

    sorvi::testing::TempDir dir;
    std::shared_ptr<storage::Database> database;
    runtime::GameObject& number = engine.CreateTemplate("DamageNumber");
    runtime::GameObject& coin = engine.CreateTemplate("Koin");
    SistemSpawnObject& spawner = engine.CreateObject("Spawner").AddComponent<SistemSpawnObject>();
};

}  // namespace sorvi::game::testing
