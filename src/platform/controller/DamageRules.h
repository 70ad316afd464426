#pragma once

#include <functional>

#include "platform/controller/DamageRecord.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::controller {

// The copy rule of damage records for one Engine: `engine.GetService<DamageRules>()`. Every stage of
// the hit pipeline that passes a hit on (a melee hit landing, the hit applied to the struck collider,
// a damage receiver forwarding it, a projectile or contact hit) makes its record with Copy, so a game
// that installs its own rule (rolling damage anew, for one) sees every stage. Without a rule a copy is
// the plain member-wise copy.
class DamageRules final : public runtime::Service {
public:
    using CopyRule = std::function<DamageRecord(const DamageRecord& source)>;

    explicit DamageRules(runtime::Engine& engine) : mEngine(engine) {}

    // Replaces the rule; an empty function restores the plain copy.
    void SetCopyRule(CopyRule rule) { mRule = std::move(rule); }
    bool HasCopyRule() const { return static_cast<bool>(mRule); }

    DamageRecord Copy(const DamageRecord& source) const { return mRule ? mRule(source) : source; }

    runtime::Engine& GetEngine() const { return mEngine; }

private:
    runtime::Engine& mEngine;
    CopyRule mRule;
};

}  // namespace sorvi::controller
