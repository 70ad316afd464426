/*
 * Turns one call into one shot: the player is looked up afresh by tag, and its position at that
 * moment becomes the aim point handed to FireBullet.
 */
#include "game/enemies/Musuh_Nembak.h"

#include "game/enemies/MonsterParts.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

namespace {
constexpr float kBulletTurnSeconds = 0.1f;
}  // namespace

void Musuh_Nembak::SpawnPeluru() {
    runtime::Engine& engine = GetEngine();
    runtime::GameObject* player = engine.FindWithTag("Player");
    Obj = player == nullptr ? nullptr : &player->GetTransform();
    if (!Obj) {
        engine.GetLog().Error(Describe() + ": no bullet fired: no object tagged Player");
        return;
    }
    // The aim point is passed by value, so a player who moves after the shot is not followed.
    FireBullet(*this, Obj_Bullet.Get(), T_Bullet_Spawn.Get(), GetTransform().GetRotation(),
               Obj->GetPosition(), kBulletTurnSeconds, KecepatanPeluru);
}

}  // namespace sorvi::game
