#pragma once

#include <string_view>
#include <vector>

#include "platform/controller/Damageable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"

namespace sorvi::controller::testing {

// A target that keeps every hit it is given, with the game time it came at.
class HitTarget final : public runtime::Component, public Damageable {
public:
    static constexpr std::string_view kClassName = "HitTarget";
    std::vector<DamageRecord> hits;
    std::vector<float> times;
    void TakeDamage(const DamageRecord& damage) override {
        hits.push_back(damage);
        times.push_back(GetEngine().GetTime().Now());
    }
};

}  // namespace sorvi::controller::testing
