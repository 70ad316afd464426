/*
 * Routes a hit on a body part to the component that owns the health. TakeDamage looks the owner up
 * afresh for each hit, so enabling, disabling or reparenting takes effect on the next one.
 */
#include "platform/controller/DamageReceiver.h"

#include "platform/controller/DamageRules.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

Damageable* FindOwnDamageable(const runtime::GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* damageable = dynamic_cast<Damageable*>(component.get());
        // Skipping receivers keeps a receiver from finding itself and forwarding to itself without
        // end.
        if (damageable == nullptr || dynamic_cast<DamageReceiver*>(component.get()) != nullptr) {
            continue;
        }
        if (component->IsActiveAndEnabled()) {
            return damageable;
        }
    }
    return nullptr;
}

Damageable* DamageReceiver::Owner() const {
    Damageable* found = nullptr;
    // A live `owner` is final: its parents are not searched. An empty reference falls back to the
    // walk upwards, which starts at this object and stops at the first match.
    if (runtime::GameObject* object = owner.Get()) {
        found = FindOwnDamageable(*object);
    } else {
        for (const runtime::Transform* t = &GetTransform(); t != nullptr && found == nullptr;
             t = t->GetParent()) {
            found = FindOwnDamageable(t->GetGameObject());
        }
    }
    if (found == nullptr) {
        // The fixed key makes both wordings count as one problem.
        mReported.Report(GetEngine().GetLog(), "no owner", [&] {
            return Describe() + ": no owner takes its hits (" +
                   (owner.Get() != nullptr ? "the owner " + owner->Path() + " has no enabled Damageable"
                                           : std::string("no enabled Damageable on it or its parents")) +
                   "); hits on it are dropped";
        });
    }
    return found;
}

void DamageReceiver::TakeDamage(const DamageRecord& damage) {
    if (Damageable* target = Owner()) {
        target->TakeDamage(GetEngine().GetService<DamageRules>().Copy(damage));
    }
}

}  // namespace sorvi::controller
