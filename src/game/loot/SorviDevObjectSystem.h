#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// A breakable prop (a crate, a barrel). Weapon damage values do not matter: every contact of a
// collider whose object carries one of `TagSenjata` costs one hit point, nudges the prop the way the
// player faces and raises `OnDamage`; at 0 hit points or fewer the prop leaves a copy of `SpawnObject`
// where it stands, destroys itself (at the end of the frame) and raises `OnDead`.
//
// A prop breaks once: after its break it takes no more hits, so further contacts in the frame of its
// destruction leave no second copy and raise no second `OnDead`.
class SorviDevObjectSystem : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevObjectSystem";

    int32_t HP = 0;                                 // designer, then code: hit points left
    float KnockEffect = 0.0f;                       // designer: knock-back, world units per second
    std::vector<std::string> TagSenjata;            // designer: tags of weapon colliders' objects
    runtime::Ref<runtime::GameObject> SpawnObject;  // designer, may be none: left behind on breaking
    reflect::BoundEvent OnDamage;                   // designer-bound: each counted contact
    reflect::BoundEvent OnDead;                     // designer-bound: the break
    runtime::Ref<physics::Rigidbody> rb;            // run time: the body on this object, if any
    runtime::Ref<runtime::GameObject> Player;       // run time: the object tagged "Player"

    // Counts one hit; breaks the prop at 0 or fewer. Nothing once the prop has broken.
    void KenaDamage();
    // Restarts the knock-back: the body stops, and 0.05 s later it is pushed along the player's
    // forward by KnockEffect.
    void TerkenaDMG();

    void Start() override;
    void OnTriggerEnter(physics::Collider& other) override;

private:
    runtime::Routine KnockBack();
    bool Broken() const { return GetGameObject().IsMarkedForDestruction(); }
};

}  // namespace sorvi::game
