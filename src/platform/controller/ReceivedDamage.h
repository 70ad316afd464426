#pragma once

#include <cstdint>
#include <string>

#include "platform/controller/DamageRecord.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

// What an enemy controller remembers of the hits it took lately: the last damage value, its type and
// sender, and a tally of the damage taken since the memory was last empty. Each recorded hit keeps the
// memory valid for `validSeconds` more (2 by default); Update counts that down, and when it runs out
// the memory empties (value, tally and hit count back to 0, no type, no sender).
class ReceivedDamage {
public:
    static constexpr float kValidSeconds = 2.0f;

    // Notes one hit. A hit that arrives while the memory is empty starts a new tally.
    void Record(const DamageRecord& damage, float validSeconds = kValidSeconds);
    // Counts the validity down by `deltaTime` seconds.
    void Update(float deltaTime);
    void Clear();

    bool IsValid() const { return mRemaining > 0.0f; }
    float RemainingSeconds() const { return mRemaining; }
    int32_t LastValue() const { return mLastValue; }
    const std::string& LastType() const { return mLastType; }
    runtime::Transform* LastSender() const { return mLastSender.Get(); }
    // Damage taken since the memory was last empty (saturates at the int32 limits).
    int32_t Tally() const { return mTally; }
    int32_t HitCount() const { return mHits; }

private:
    float mRemaining = 0.0f;
    int32_t mLastValue = 0;
    std::string mLastType;
    runtime::Ref<runtime::Transform> mLastSender;
    int32_t mTally = 0;
    int32_t mHits = 0;
};

}  // namespace sorvi::controller
