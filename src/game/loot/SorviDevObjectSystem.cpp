/*
 * Turns weapon contacts into hits on a breakable prop. OnTriggerEnter matches tags and calls
 * KenaDamage, which lowers HP, restarts the knock-back through TerkenaDMG, raises OnDamage and, at
 * zero or below, breaks the prop. The mark for destruction doubles as the broken state, so no
 * separate flag is kept.
 */
#include "game/loot/SorviDevObjectSystem.h"

#include <limits>

#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void SorviDevObjectSystem::Start() {
    rb = GetComponent<physics::Rigidbody>();
    Player = GetEngine().FindWithTag("Player");
}

void SorviDevObjectSystem::OnTriggerEnter(physics::Collider& other) {
    const runtime::GameObject& hitter = other.GetGameObject();
    // Every listed tag is tested: a tag listed twice counts the contact twice.
    for (const std::string& tag : TagSenjata) {
        // Tested again for each tag, since the hit counted for an earlier tag may have just broken
        // the prop.
        if (Broken()) {
            return;
        }
        if (hitter.CompareTag(tag)) {
            GetEngine().GetLog().Write(hitter.GetName());
            KenaDamage();
        }
    }
}

void SorviDevObjectSystem::KenaDamage() {
    if (Broken()) {
        return;
    }
    if (HP > std::numeric_limits<int32_t>::min()) {
        HP -= 1;  // saturates: a prop at the lowest count still breaks
    }
    TerkenaDMG();
    OnDamage.Invoke(GetEngine());
    // A prop with HP 1 drops to 0 and breaks on this hit; one left at the default 0 drops to -1
    // and breaks on its first hit as well.
    if (HP <= 0) {
        runtime::Engine& engine = GetEngine();
        if (const runtime::GameObject* copied = SpawnObject.Get()) {
            const runtime::Transform& at = GetTransform();
            engine.Instantiate(*copied, at.GetPosition(), at.GetRotation());
        }
        // Destroy comes before OnDead, so a handler that calls KenaDamage finds the prop broken
        // and gets no second break.
        engine.Destroy(GetGameObject());
        OnDead.Invoke(engine);
    }
    GetEngine().GetLog().Write(GetGameObject().GetName());
}

void SorviDevObjectSystem::TerkenaDMG() {
    // Ends a knock-back that is still waiting, so two hits 0.03 s apart give one push, timed from
    // the second hit.
    StopAllRoutines();
    StartRoutine(KnockBack());
}

runtime::Routine SorviDevObjectSystem::KnockBack() {
    if (physics::Rigidbody* body = rb.Get()) {
        body->SetVelocity(runtime::Vector3());
    }
    co_await runtime::Seconds(0.05f);
    // The body is fetched again because it may have gone away during the wait.
    physics::Rigidbody* body = rb.Get();
    if (body == nullptr) {
        co_return;
    }
    const runtime::GameObject* player = Player.Get();
    if (player == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": no knock-back: there is no object tagged Player");
        co_return;
    }
    // Adds to the velocity the body has by now: with KnockEffect 2 and a player facing (0, 0, 1),
    // z grows by 2.
    body->SetVelocity(body->GetVelocity() + player->GetTransform().Forward() * KnockEffect);
}

}  // namespace sorvi::game
