#pragma once

#include <string_view>

#include "platform/controller/Damageable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"

namespace sorvi::controller {

// Sits on a body part's collider (a head, an arm) and passes the hits it takes on to the body: each
// record it receives is copied once more through DamageRules::Copy and the copy goes to its owner.
class DamageReceiver : public runtime::Component, public Damageable {
public:
    static constexpr std::string_view kClassName = "DamageReceiver";

    // The object whose Damageable takes the hits. Empty: the nearest Damageable on this object or a
    // parent that is not itself a receiver.
    runtime::Ref<runtime::GameObject> owner;

    DamageReceiver() = default;

    // The owner's Damageable (an enabled one, never a receiver), or nullptr. The first time it finds
    // none it writes an error line naming this receiver.
    Damageable* Owner() const;

    // Forwards a copy of `damage` to the owner; with no owner the hit is dropped.
    void TakeDamage(const DamageRecord& damage) override;

private:
    mutable runtime::ReportedProblems mReported;
};

// The enabled, non-receiver Damageable on `object`, or nullptr.
Damageable* FindOwnDamageable(const runtime::GameObject& object);

}  // namespace sorvi::controller
