#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::controller {

class Damageable;
class MeleeWeapon;

// Swings the weapons of a fighter (the player or an enemy). An attack plays `attackState` on the
// fighter's animator and opens the hit window of the right-hand weapon (or of `unarmed` when the right
// hand is empty) and of the left-hand weapon, from `hitWindowStart` to `hitWindowEnd` seconds after
// the attack began; the fighter is busy until `attackDuration`. A player pays `attackStaminaCost`
// stamina per attack and cannot attack with less. Each target takes at most one copy of a hit per
// swing, whichever hit boxes touch it.
//
// Timings that are not finite or not in the order 0 <= start <= end <= duration are reported with an
// error line at each attack and put in order (each is raised to the one before it).
class MeleeManager : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "MeleeManager";

    runtime::Ref<MeleeWeapon> rightWeapon;
    runtime::Ref<MeleeWeapon> leftWeapon;
    runtime::Ref<MeleeWeapon> unarmed;  // the fists, used while the right hand is empty
    std::string attackState = "Attack";
    float hitWindowStart = 0.1f;  // seconds after the attack began
    float hitWindowEnd = 0.4f;
    float attackDuration = 0.6f;
    float attackStaminaCost = 0.0f;
    std::vector<std::string> targetTags;  // objects that may be hit; empty: any but the fighter itself

    MeleeManager() = default;

    // Changing a hand during an open hit window closes the old weapon's window and opens the new one's
    // for the rest of the swing.
    void SetRightWeapon(MeleeWeapon* weapon);
    void SetLeftWeapon(MeleeWeapon* weapon);
    // The right-hand weapon, or `unarmed` when the right hand is empty (may be nullptr).
    MeleeWeapon* CurrentWeapon() const;

    // Starts a swing; false (nothing happens) while a swing runs, or for a player short of stamina.
    bool Attack();
    // Attack() for designer bindings (interface buttons, animation events).
    void AttackButton() { (void)Attack(); }
    bool IsAttacking() const { return mAttacking; }
    bool IsHitWindowOpen() const { return mWindowOpen; }
    uint64_t SwingCount() const { return mSwing; }

    // For the weapons: may `target` be hit in the current swing? Records it as hit when yes. No while
    // no swing runs, for the fighter itself, for objects whose tag is not in `targetTags` (when it is
    // not empty), and for a target already hit in this swing.
    bool ClaimTarget(const Damageable& target, const runtime::GameObject& targetObject);

    void OnDisable() override;

private:
    runtime::Routine Swing(uint64_t swing, double startTime, float windowStart, float windowEnd,
                           float duration);
    // Opens the windows of the weapons in hand now and closes the others (all of them when shut).
    void RefreshWindows();
    void CloseWindows();

    bool mAttacking = false;
    bool mWindowOpen = false;
    uint64_t mSwing = 0;
    std::vector<const Damageable*> mHitThisSwing;  // identities only, never dereferenced
    std::vector<runtime::Ref<MeleeWeapon>> mOpen;  // weapons whose window this manager opened
};

}  // namespace sorvi::controller
