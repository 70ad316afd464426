#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/controller/DamageRecord.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::physics {
class Collider;
}

namespace sorvi::controller {

class HitBox;
class MeleeManager;

// A weapon in hand (or a body's fists): its damage record and the hit boxes that deliver it. The
// manager opens the weapon's hit window for one swing; a hit box touching a target's collider during
// the window delivers one copy of the record to that target, once per target per swing.
class MeleeWeapon : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "MeleeWeapon";

    DamageRecord damage;
    std::vector<runtime::Ref<HitBox>> hitBoxes;  // found on this object and below it when empty

    MeleeWeapon() = default;

    bool IsHitWindowOpen() const { return mOwner.Get() != nullptr; }
    // The manager whose swing opened the window, or nullptr.
    MeleeManager* WindowOwner() const { return mOwner.Get(); }

    // The manager's side of a swing: contacts land only while the window of `swing` is open.
    void OpenHitWindow(MeleeManager& owner, uint64_t swing);
    void CloseHitWindow();
    // A hit box of this weapon touched `other` (called by HitBox). While the window is open and the
    // owner may hit the target (see MeleeManager::ClaimTarget), the hit lands: a copy of `damage` with
    // sender = the fighter's transform, receiver = the target's, hit position = the target's
    // position; then a second copy with the box's percentage applied to its damageValue goes to the
    // target (a DamageReceiver copies once more for its owner).
    void OnHitBoxContact(HitBox& box, physics::Collider& other);

    void Awake() override;
    void OnDisable() override;

private:
    runtime::Ref<MeleeManager> mOwner;
    uint64_t mSwing = 0;
};

}  // namespace sorvi::controller
