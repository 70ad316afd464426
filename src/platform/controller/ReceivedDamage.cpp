/*
 * Keeps a short-lived summary of recent hits, where the remaining time decides whether the rest
 * still counts. Record renews that time and Update runs it down, both emptying everything through
 * Clear.
 */
#include "platform/controller/ReceivedDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sorvi::controller {

void ReceivedDamage::Record(const DamageRecord& damage, float validSeconds) {
    if (!IsValid()) {
        Clear();
    }
    mLastValue = damage.damageValue;
    mLastType = damage.damageType;
    mLastSender = damage.sender;
    // Summed in 64 bits so the addition cannot overflow before the clamp: 2147483600 plus 100 is
    // stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(mTally) + damage.damageValue;
    mTally = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    if (mHits < std::numeric_limits<int32_t>::max()) {
        ++mHits;
    }
    // A validity that is not a positive number keeps the memory for no time at all.
    mRemaining = std::isfinite(validSeconds) && validSeconds > 0.0f ? validSeconds : 0.0f;
    if (mRemaining <= 0.0f) {
        Clear();
    }
}

void ReceivedDamage::Update(float deltaTime) {
    if (!IsValid()) {
        return;
    }
    mRemaining -= deltaTime;
    if (mRemaining <= 0.0f) {
        Clear();
    }
}

void ReceivedDamage::Clear() {
    *this = ReceivedDamage();
}

}  // namespace sorvi::controller
