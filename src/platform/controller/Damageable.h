#pragma once

#include "platform/controller/DamageRecord.h"

namespace sorvi::controller {

// Whatever takes hits: the player's motor, the enemy controllers, a damage receiver (which forwards to
// its owner). The pipeline delivers the last copy of a hit here; the receiver owns what happens next.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void TakeDamage(const DamageRecord& damage) = 0;
};

}  // namespace sorvi::controller
