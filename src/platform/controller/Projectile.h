#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controller/DamageRecord.h"
#include "platform/runtime/Component.h"

namespace sorvi::controller {

// A shot of the shooter: carries a damage record and delivers one copy of it to the first target it
// touches (trigger or collision contact), then, with `destroyOnHit`, removes its object. Objects whose
// tag is not in `targetTags` (when it is not empty) are passed through. `lifeTime` above 0 removes it
// that many seconds after it was enabled.
//
// The tag checked is that of the object whose Damageable takes the hit, or of the struck collider's
// object when nothing there takes hits (a wall stops a shot whose `targetTags` is empty). Whatever
// lies under the record's sender (the shooter, when the launcher sets it) is always passed through.
// The copy keeps the record's sender (this object's transform when it has none) and gets receiver =
// the target's transform, hit position = the contact point (the target's position for a trigger).
// Being enabled again (a pooled shot) makes it ready to hit again.
class Projectile : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Projectile";

    DamageRecord damage;
    std::vector<std::string> targetTags;
    bool destroyOnHit = true;
    float lifeTime = 0.0f;

    Projectile() = default;

    bool HasHit() const { return mHit; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;

private:
    void Hit(physics::Collider& other, const physics::Collision* collision);
    runtime::Routine Expire(float seconds);

    bool mHit = false;
};

}  // namespace sorvi::controller
