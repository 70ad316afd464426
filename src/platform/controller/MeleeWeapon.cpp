/*
 * Turns contacts of a weapon's hit boxes into delivered damage while a manager holds its window
 * open. Awake links the boxes to the weapon, the manager then sets mOwner and mSwing, and each
 * contact is checked against both before the target is claimed and a copy of the record is sent.
 */
#include "platform/controller/MeleeWeapon.h"

#include "platform/controller/DamageRules.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/HitDelivery.h"
#include "platform/controller/MeleeManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

namespace {
void CollectHitBoxes(const runtime::Transform& at, std::vector<runtime::Ref<HitBox>>& out) {
    // Goes depth first, with the boxes of an object before those of its children.
    for (HitBox* box : at.GetGameObject().GetComponents<HitBox>()) {
        out.emplace_back(box);
    }
    for (size_t i = 0; i < at.ChildCount(); ++i) {
        CollectHitBoxes(at.GetChild(i), out);
    }
}
}  // namespace

void MeleeWeapon::Awake() {
    // A list filled in beforehand is used as it is, without a search. Either way each live box is
    // then told its weapon.
    if (hitBoxes.empty()) {
        CollectHitBoxes(GetTransform(), hitBoxes);
        if (hitBoxes.empty()) {
            GetEngine().GetLog().Error(Describe() + ": no HitBox on it or below it; it can hit nothing");
        }
    }
    for (const runtime::Ref<HitBox>& box : hitBoxes) {
        if (HitBox* b = box.Get()) {
            b->SetWeapon(this);
        }
    }
}

void MeleeWeapon::OpenHitWindow(MeleeManager& owner, uint64_t swing) {
    mOwner = &owner;
    mSwing = swing;
}

void MeleeWeapon::CloseHitWindow() {
    // Clearing the owner is enough to shut the window; the old swing number stays but is not
    // looked at without an owner.
    mOwner = nullptr;
}

void MeleeWeapon::OnDisable() {
    CloseHitWindow();
}

void MeleeWeapon::OnHitBoxContact(HitBox& box, physics::Collider& other) {
    MeleeManager* owner = mOwner.Get();
    // The number check turns away a contact when the owner has moved on to another swing than the
    // one this window was opened for.
    if (owner == nullptr || !owner->IsAttacking() || owner->SwingCount() != mSwing) {
        return;
    }
    const runtime::GameObject& fighter = owner->GetGameObject();
    if (IsInHierarchyOf(other.GetGameObject(), fighter)) {
        return;  // the fighter's own body parts and gear
    }
    const HitTarget target = FindHitTarget(other);
    // Claiming comes last because it marks the target as hit; a contact dropped after it would use
    // up the target's one hit.
    if (!target || !owner->ClaimTarget(*target.owner, *target.ownerObject)) {
        return;
    }
    runtime::Engine& engine = GetEngine();
    // Sender, receiver and position are written to a copy, so the weapon's own record stays
    // unchanged for later hits.
    DamageRecord landed = engine.GetService<DamageRules>().Copy(damage);
    landed.sender = &fighter.GetTransform();
    landed.receiver = &target.ownerObject->GetTransform();
    landed.hitPosition = HitPosition(target, nullptr);
    DeliverCopy(engine, target, landed, [&box](DamageRecord& applied) {
        applied.damageValue = box.ApplyPercentage(applied.damageValue);
    });
}

}  // namespace sorvi::controller
