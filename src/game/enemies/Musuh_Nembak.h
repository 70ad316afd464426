#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// A muzzle that fires one bullet at the player each time it is told to (scene wiring calls it).
class Musuh_Nembak : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Musuh_Nembak";

    runtime::Ref<runtime::GameObject> Obj_Bullet;     // designer: bullet template, with a rigid body
    runtime::Ref<runtime::Transform> T_Bullet_Spawn;  // designer: the muzzle point
    runtime::Ref<runtime::Transform> Obj;             // code: the player, found at each shot
    float KecepatanPeluru = 0.0f;                     // designer: the push of a shot, newtons

    // A copy of the bullet at the muzzle point with this object's rotation, turned towards the player
    // over 0.1 s and pushed once along that first facing; it lives 5 seconds. With no object tagged
    // "Player" in the scenes, one error line and no bullet.
    void SpawnPeluru();
};

}  // namespace sorvi::game
