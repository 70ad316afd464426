/*
 * Runs one swing at a time as a timed routine and keeps the weapons' hit windows in step with it.
 * Attack does the checks, takes the stamina and starts Swing, which flips mWindowOpen;
 * RefreshWindows then brings the weapons in line with that flag and with what the hands hold.
 * During the window the weapons ask ClaimTarget before landing a hit. The number mSwing ties a
 * window and a routine to the swing they belong to.
 */
#include "platform/controller/MeleeManager.h"

#include <algorithm>
#include <cmath>

#include "platform/controller/HitDelivery.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::controller {

namespace {
struct Timings {
    float start;
    float end;
    float duration;
};

// Puts the designer's timings in order: each is at least the one before it, the first at least 0;
// a value that is not finite takes the one before it.
Timings Ordered(float start, float end, float duration) {
    // Each step uses the value already corrected before it. For example 0.3, 0.1, 0.2 becomes 0.3,
    // 0.3, 0.3, which leaves a window of no length.
    Timings t{};
    t.start = std::isfinite(start) ? std::max(start, 0.0f) : 0.0f;
    t.end = std::isfinite(end) ? std::max(end, t.start) : t.start;
    t.duration = std::isfinite(duration) ? std::max(duration, t.end) : t.end;
    return t;
}
}  // namespace

void MeleeManager::SetRightWeapon(MeleeWeapon* weapon) {
    // The hand changes before the refresh, because the refresh reads it through CurrentWeapon.
    // Outside a hit window the refresh opens nothing.
    rightWeapon = weapon;
    RefreshWindows();
}

void MeleeManager::SetLeftWeapon(MeleeWeapon* weapon) {
    leftWeapon = weapon;
    RefreshWindows();
}

MeleeWeapon* MeleeManager::CurrentWeapon() const {
    if (MeleeWeapon* right = rightWeapon.Get()) {
        return right;
    }
    return unarmed.Get();
}

bool MeleeManager::Attack() {
    if (mAttacking || !IsActiveAndEnabled()) {
        return false;
    }
    runtime::Log& log = GetEngine().GetLog();
    // Stamina matters only with a PlayerMotor on the same object; other fighters swing for free.
    // The busy check comes first, so a refused attack costs nothing, and stamina exactly equal to
    // the cost is enough.
    if (PlayerMotor* motor = GetComponent<PlayerMotor>()) {
        if (!std::isfinite(attackStaminaCost) || attackStaminaCost < 0.0f) {
            log.Error(Describe() + ": attackStaminaCost " + runtime::FloatText(attackStaminaCost) +
                      " is not a number of 0 or more; the attack costs nothing");
        } else if (attackStaminaCost > 0.0f) {
            if (motor->CurrentStamina() < attackStaminaCost) {
                return false;
            }
            motor->ReduceStamina(attackStaminaCost);
        }
    }
    const Timings t = Ordered(hitWindowStart, hitWindowEnd, attackDuration);
    // A value that is not a number compares unequal to its replacement, so it is reported here
    // too.
    if (t.start != hitWindowStart || t.end != hitWindowEnd || t.duration != attackDuration) {
        log.Error(
            Describe() + ": hitWindowStart " + runtime::FloatText(hitWindowStart) + ", hitWindowEnd " +
            runtime::FloatText(hitWindowEnd) + ", attackDuration " + runtime::FloatText(attackDuration) +
            " are not in the order 0 <= start <= end <= duration; using " + runtime::FloatText(t.start) +
            ", " + runtime::FloatText(t.end) + ", " + runtime::FloatText(t.duration));
    }
    // The number, the busy flag and the empty hit list belong to the new swing and must be in
    // place before Swing starts, since Swing and ClaimTarget read them.
    ++mSwing;
    mAttacking = true;
    mHitThisSwing.clear();
    // The animation is optional: without an animator or the state, the swing still runs, because
    // the windows follow the clock and not the clip.
    if (auto* animator = GetGameObject().GetComponentInChildren<render::Animator>()) {
        if (animator->HasState(attackState)) {
            animator->Play(attackState);
        }
    }
    StartRoutine(Swing(mSwing, GetEngine().GetTime().NowPrecise(), t.start, t.end, t.duration));
    return true;
}

runtime::Routine MeleeManager::Swing(uint64_t swing, double startTime, float windowStart, float windowEnd,
                                     float duration) {
    // Every wait is measured from the start of the attack, so a late wake-up does not push the
    // later steps back. Waking at 0.12 for a window due at 0.1 leaves a wait of 0.28 until an end
    // at 0.4.
    const runtime::Time& time = GetEngine().GetTime();
    // Waits until `offset` seconds after the attack began; no wait when that moment has come.
    auto remaining = [&time, startTime](float offset) {
        return static_cast<float>(startTime + static_cast<double>(offset) - time.NowPrecise());
    };
    if (remaining(windowStart) > 0.0f) {
        co_await runtime::Seconds(remaining(windowStart));
    }
    if (swing != mSwing) {
        co_return;
    }
    mWindowOpen = true;
    RefreshWindows();
    if (remaining(windowEnd) > 0.0f) {
        co_await runtime::Seconds(remaining(windowEnd));
    }
    // The window shuts before the last wait, so in the rest of the swing the fighter is busy but
    // lands no hits.
    CloseWindows();
    if (remaining(duration) > 0.0f) {
        co_await runtime::Seconds(remaining(duration));
    }
    mAttacking = false;
}

void MeleeManager::RefreshWindows() {
    std::vector<MeleeWeapon*> wanted;
    if (mWindowOpen) {
        for (MeleeWeapon* weapon : {CurrentWeapon(), leftWeapon.Get()}) {
            // One weapon held in both hands, or a hand that is empty, must not give a second or a
            // null entry.
            if (weapon != nullptr && std::find(wanted.begin(), wanted.end(), weapon) == wanted.end()) {
                wanted.push_back(weapon);
            }
        }
    }
    for (const runtime::Ref<MeleeWeapon>& open : mOpen) {
        MeleeWeapon* weapon = open.Get();
        // A weapon that another manager has opened since then is left alone; closing it would cut
        // short that fighter's swing.
        if (weapon != nullptr && weapon->WindowOwner() == this &&
            std::find(wanted.begin(), wanted.end(), weapon) == wanted.end()) {
            weapon->CloseHitWindow();
        }
    }
    mOpen.clear();
    // A weapon that stays in hand is opened again with the same owner and swing number, which
    // changes nothing for it.
    for (MeleeWeapon* weapon : wanted) {
        weapon->OpenHitWindow(*this, mSwing);
        mOpen.emplace_back(weapon);
    }
}

void MeleeManager::CloseWindows() {
    // The flag goes down first, since RefreshWindows closes everything only when it sees the
    // window shut.
    mWindowOpen = false;
    RefreshWindows();
}

bool MeleeManager::ClaimTarget(const Damageable& target, const runtime::GameObject& targetObject) {
    // A yes also records the target, so ask only when the hit will really be delivered; a second
    // call for the same target in this swing gets a no.
    if (!mAttacking || !mWindowOpen || &targetObject == &GetGameObject() ||
        !HasTargetTag(targetTags, targetObject) ||
        std::find(mHitThisSwing.begin(), mHitThisSwing.end(), &target) != mHitThisSwing.end()) {
        return false;
    }
    mHitThisSwing.push_back(&target);
    return true;
}

void MeleeManager::OnDisable() {
    // A stopped Swing never reaches its own closing steps, so they are done here by hand. If
    // mAttacking stayed true, every later Attack would be refused.
    StopAllRoutines();
    CloseWindows();
    mAttacking = false;
    mHitThisSwing.clear();
}

}  // namespace sorvi::controller
