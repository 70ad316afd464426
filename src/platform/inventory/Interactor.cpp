/*
 * Picks the closest usable Interactable by scanning the engine's objects and passes the
 * interaction on to it.
 */
#include "platform/inventory/Interactor.h"

#include "platform/inventory/Interactable.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {

Interactable* Interactor::FindNearest() const {
    const runtime::Vector3 here = GetTransform().GetPosition();
    Interactable* best = nullptr;
    float bestDistance = reach * reach;
    for (Interactable* candidate : GetEngine().FindObjectsOfType<Interactable>()) {
        if (!candidate->IsInteractable() || &candidate->GetGameObject() == &GetGameObject()) {
            continue;
        }
        const float d = (candidate->GetTransform().GetPosition() - here).SqrMagnitude();
        // The first candidate may lie exactly at `reach`, later ones must be strictly nearer: with
        // reach 2 the limit is 4, and a second object also at distance 2 does not replace the
        // first.
        if (d <= bestDistance && (best == nullptr || d < bestDistance)) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

bool Interactor::Interact() {
    Interactable* target = FindNearest();
    return target != nullptr && target->Interact();
}

}  // namespace sorvi::inventory
