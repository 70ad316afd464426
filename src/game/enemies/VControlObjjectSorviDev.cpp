/*
 * Adds a short damage memory and head-track switching around the AI motor's own steps, which still
 * run in each override. Start empties the memory, TakeDamage feeds it and UpdateAI ages it by the
 * frame time.
 */
#include "game/enemies/VControlObjjectSorviDev.h"

#include "platform/controller/HeadTrack.h"
#include "platform/controller/ReceivedDamage.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void VControlObjjectSorviDev::Start() {
    SetReceivedDamage(controller::ReceivedDamage());
    AIMotor::Start();
    // Cleared after the motor's start, so entries made during that start are dropped too.
    AiComponents().clear();
}

void VControlObjjectSorviDev::TakeDamage(const controller::DamageRecord& damage) {
    AIMotor::TakeDamage(damage);
    NoteReceivedDamage(damage);
}

void VControlObjjectSorviDev::UpdateAI() {
    AIMotor::UpdateAI();
    GetReceivedDamage().Update(GetEngine().GetTime().DeltaTime());
}

void VControlObjjectSorviDev::DisableAIController() {
    if (disableAgentOnStart) {
        if (render::NavMeshAgent* agent = GetAgent()) {
            agent->SetEnabled(false);
        }
    }
    AIMotor::DisableAIController();
}

void VControlObjjectSorviDev::ResetRagdoll() {
    AIMotor::ResetRagdoll();
    // The head-track is optional; without one, only the motor's reset runs.
    if (controller::HeadTrack* h = headTrack.Get()) {
        h->SetEnabled(true);
    }
}

void VControlObjjectSorviDev::EnableRagdoll() {
    AIMotor::EnableRagdoll();
    if (controller::HeadTrack* h = headTrack.Get()) {
        h->SetEnabled(false);
    }
}

}  // namespace sorvi::game
