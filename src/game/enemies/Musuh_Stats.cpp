/*
 * Sets an enemy up when it is enabled and carries it through being hit and dying. Siapkan
 * refreshes the component references that the later steps read; TerkenaDMG and MusuhMati are then
 * called from outside. Hit and death share rb and this component's routines: death clears rb and
 * stops the routines first, so a knock-back in progress cannot push the dying body.
 */
#include "game/enemies/Musuh_Stats.h"

#include "game/core/Instance.h"
#include "game/enemies/FirstInChildren.h"
#include "game/loot/Loot_Drop.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/controller/MeleeAIController.h"
#include "platform/controller/SimpleMeleeAIController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/render/Text.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

namespace {
// Does nothing for a null controller, so Siapkan can call it for both controller kinds and the one
// the object lacks is skipped.
void GiveHealth(controller::AIMotor* controller, int32_t health) {
    if (controller != nullptr) {
        controller->SetMaxHealth(health);
        controller->ChangeHealth(health);
    }
}
}  // namespace

// Level 12 and the name "Slime" give "Lvl. 12 Slime".
std::string NamePlateText(int32_t level, std::string_view name) {
    return "Lvl. " + std::to_string(level) + " " + std::string(name);
}

void Musuh_Stats::OnEnable() {
    Siapkan();
}

// The return point is taken here and not in OnEnable, so enabling the enemy again elsewhere does
// not move it.
void Musuh_Stats::Start() {
    SavePosition = GetTransform().GetPosition();
    Siapkan();
}

// Called from both OnEnable and Start, so it has to tolerate repetition: references are looked up
// again and the plate text is rewritten whole. Running it after a death also gives rb its body
// back.
void Musuh_Stats::Siapkan() {
    runtime::GameObject& self = GetGameObject();
    Ai = self.GetComponent<controller::MeleeAIController>();
    AiC = self.GetComponent<controller::SimpleMeleeAIController>();
    GiveHealth(Ai.Get(), DataHP);
    GiveHealth(AiC.Get(), DataHP);
    teks = FirstInChildren<render::Text>(self);
    if (render::Text* plate = teks.Get()) {
        plate->text = NamePlateText(IDLevel, NamaMusuh);
    }
    Player = GetEngine().FindWithTag("Player");
    rb = self.GetComponent<physics::Rigidbody>();
}

// Stopping first means a second hit inside the 0.05 s wait restarts the wait, so the two pushes do
// not add up.
void Musuh_Stats::TerkenaDMG() {
    StopAllRoutines();
    StartRoutine(KnockBack());
}

runtime::Routine Musuh_Stats::KnockBack() {
    if (physics::Rigidbody* body = rb.Get()) {
        body->SetVelocity(runtime::Vector3::Zero());
    }
    // Both references are read again after the wait, because the body or the player may have gone
    // in the meantime.
    co_await runtime::Seconds(0.05f);
    if (physics::Rigidbody* body = rb.Get()) {
        // The push follows the way the player faces, not the line from the player to the enemy.
        if (const runtime::GameObject* player = Player.Get()) {
            // Added to the current velocity, so anything the body picked up during the wait is
            // kept. With EffectKnock 5 and a player facing (0, 0, 1), the push adds (0, 0, 5).
            body->SetVelocity(body->GetVelocity() + player->GetTransform().Forward() * EffectKnock);
        } else {
            GetEngine().GetLog().Error(Describe() +
                                       ": TerkenaDMG pushes nothing: no object is tagged \"Player\"");
        }
    }
}

void Musuh_Stats::MusuhMati() {
    // Cleared before anything else: a hit that arrives during the 2 seconds before removal finds
    // no body and pushes nothing.
    rb = nullptr;
    StopAllRoutines();
    runtime::Engine& engine = GetEngine();
    runtime::Log& log = engine.GetLog();
    runtime::GameObject& self = GetGameObject();
    // A missing part is a designer error: one line naming the enemy, and the rest of the death runs.
    if (Loot_Drop* loot = self.GetComponent<Loot_Drop>()) {
        loot->SpawnRandom();
    } else {
        log.Error(Describe() + ": MusuhMati drops no loot: the object has no Loot_Drop");
    }
    render::Animator* animator = self.GetComponent<render::Animator>();
    if (animator != nullptr && animator->HasState("Die")) {
        animator->Play("Die");
    } else {
        log.Error(Describe() + ": MusuhMati plays no \"Die\": " +
                  (animator == nullptr ? "the object has no Animator" : "its Animator has no state \"Die\""));
    }
    if (auto* hub = Published<CharacterStatsSorviDev>(engine, Describe() + ": MusuhMati rewards")) {
        hub->FungsiTambahEXP(Data_EXP);
        hub->FungsiTambahGold(Data_Gold);
    }
    if (render::NavMeshAgent* agent = self.GetComponent<render::NavMeshAgent>()) {
        agent->SetEnabled(false);
    } else {
        log.Error(Describe() + ": MusuhMati stops no agent: the object has no NavMeshAgent");
    }
    // The dungeon's count of defeated monsters is not made here: the death sound bound to the same
    // death event makes it.
    CallAfter(2.0f, [this] { Destroyed(); });
}

void Musuh_Stats::Destroyed() {
    StopAllRoutines();
    GetEngine().Destroy(GetGameObject());
}

// Restores the position alone; rotation, velocity and health stay as they are.
void Musuh_Stats::KembaliPosisiAawal() {
    GetTransform().SetPosition(SavePosition);
}

}  // namespace sorvi::game
