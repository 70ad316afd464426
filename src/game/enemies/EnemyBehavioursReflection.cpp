/*
 * Describes six classes to the reflection registry by pairing text names with member pointers.
 * RegisterEnemyBehaviours runs two helpers: one for the three walkers, one for En_Nyeruduk,
 * Musuh_Nembak and Missile. Where a Data enum is registered, it comes just before the class whose
 * State field holds it. Nothing here creates an enemy or calls a listed method; the entries just
 * refer to members.
 */
#include "game/enemies/En_Ghost.h"
#include "game/enemies/En_Nyeruduk.h"
#include "game/enemies/En_Spider.h"
#include "game/enemies/Enemies.h"
#include "game/enemies/Missile.h"
#include "game/enemies/Musuh_Nembak.h"
#include "game/enemies/Registrations.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

namespace {
// The three classes are listed separately although many names recur, so a field added to one
// walker needs an entry in that walker's own chain.
void RegisterWalkers(reflect::Registry& registry) {
    using E = Enemies::Data;
    // Names are tied to enumerators, not to numbers: E::Attack brings its 2 from the header, so a
    // changed value there carries over, while a new enumerator needs its own pair here.
    registry.Enum<E>("Enemies.Data",
                     {{"Idle", E::Idle}, {"Walk", E::Walk}, {"Attack", E::Attack}, {"Kaget", E::Kaget}});
    // Settings such as En_Speed and run-time values such as Obj and State are both listed. Patrol
    // and En_Attack are private, so their pointers cannot be taken here; CheckTrig is public
    // because the trigger's events are bound to it.
    registry.Class<Enemies>()
        .Field("Obj", &Enemies::Obj)
        .Field("Sensor_Area", &Enemies::Sensor_Area)
        .Field("Sensor_Atk", &Enemies::Sensor_Atk)
        .Field("Trig", &Enemies::Trig)
        .Field("Pos_Save", &Enemies::Pos_Save)
        .Field("Pos_Target", &Enemies::Pos_Target)
        .Field("En_Speed", &Enemies::En_Speed)
        .Field("En_Spd_Follow", &Enemies::En_Spd_Follow)
        .Field("anim", &Enemies::anim)
        .Field("State", &Enemies::State)
        .Method("CheckTrig", &Enemies::CheckTrig);

    using S = En_Spider::Data;
    registry.Enum<S>("En_Spider.Data", {{"Idle", S::Idle},
                                        {"Walk", S::Walk},
                                        {"Attack", S::Attack},
                                        {"Attack1", S::Attack1},
                                        {"Charge", S::Charge}});
    // Repeats the names used for Enemies and adds Nav, but the pointers lead to En_Spider's own
    // members; neither class derives from the other.
    registry.Class<En_Spider>()
        .Field("Obj", &En_Spider::Obj)
        .Field("Sensor_Area", &En_Spider::Sensor_Area)
        .Field("Sensor_Atk", &En_Spider::Sensor_Atk)
        .Field("Trig", &En_Spider::Trig)
        .Field("Pos_Save", &En_Spider::Pos_Save)
        .Field("Pos_Target", &En_Spider::Pos_Target)
        .Field("En_Speed", &En_Spider::En_Speed)
        .Field("En_Spd_Follow", &En_Spider::En_Spd_Follow)
        .Field("Nav", &En_Spider::Nav)
        .Field("anim", &En_Spider::anim)
        .Field("State", &En_Spider::State)
        .Method("CheckTrig", &En_Spider::CheckTrig);

    using G = En_Ghost::Data;
    registry.Enum<G>("En_Ghost.Data", {{"Idle", G::Idle},
                                       {"Walk", G::Walk},
                                       {"Attack", G::Attack},
                                       {"Attack1", G::Attack1},
                                       {"Kaget", G::Kaget},
                                       {"Attack3", G::Attack3}});
    // Two methods are listed, CheckTrig and Check_Melee, where the other walkers have one.
    registry.Class<En_Ghost>()
        .Field("Obj", &En_Ghost::Obj)
        .Field("Obj_Bullet", &En_Ghost::Obj_Bullet)
        .Field("T_Bullet_Spawn", &En_Ghost::T_Bullet_Spawn)
        .Field("Sensor_Area", &En_Ghost::Sensor_Area)
        .Field("Sensor_Atk", &En_Ghost::Sensor_Atk)
        .Field("Sensor_Atk_Melee", &En_Ghost::Sensor_Atk_Melee)
        .Field("Trig", &En_Ghost::Trig)
        .Field("Pos_Save", &En_Ghost::Pos_Save)
        .Field("Pos_Target", &En_Ghost::Pos_Target)
        .Field("En_Speed", &En_Ghost::En_Speed)
        .Field("En_Spd_Follow", &En_Ghost::En_Spd_Follow)
        .Field("Atk_Melee", &En_Ghost::Atk_Melee)
        .Field("anim", &En_Ghost::anim)
        .Field("State", &En_Ghost::State)
        .Field("Player_Lock", &En_Ghost::Player_Lock)
        .Method("CheckTrig", &En_Ghost::CheckTrig)
        .Method("Check_Melee", &En_Ghost::Check_Melee);
}

void RegisterRammerAndShots(reflect::Registry& registry) {
    using R = En_Nyeruduk::Data;
    registry.Enum<R>(
        "En_Nyeruduk.Data",
        {{"Idle", R::Idle}, {"Charge", R::Charge}, {"Attack", R::Attack}, {"Idle_A", R::Idle_A}});
    // The rigidbody, the animator and the pending-push flag are private and stay out of these
    // entries.
    registry.Class<En_Nyeruduk>()
        .Field("Obj", &En_Nyeruduk::Obj)
        .Field("Trig", &En_Nyeruduk::Trig)
        .Field("Sensor_Area", &En_Nyeruduk::Sensor_Area)
        .Field("Data_Kecepatan", &En_Nyeruduk::Data_Kecepatan)
        .Field("Locked_Player", &En_Nyeruduk::Locked_Player)
        .Field("State", &En_Nyeruduk::State)
        .Method("Check_Obj", &En_Nyeruduk::Check_Obj);

    registry.Class<Musuh_Nembak>()
        .Field("Obj_Bullet", &Musuh_Nembak::Obj_Bullet)
        .Field("T_Bullet_Spawn", &Musuh_Nembak::T_Bullet_Spawn)
        .Field("Obj", &Musuh_Nembak::Obj)
        .Field("KecepatanPeluru", &Musuh_Nembak::KecepatanPeluru)
        .Method("SpawnPeluru", &Musuh_Nembak::SpawnPeluru);

    // Detect is listed because sensor events are bound to it; the private rb is looked up by Start
    // instead.
    registry.Class<Missile>()
        .Field("Spd", &Missile::Spd)
        .Field("Spd_Rotasi", &Missile::Spd_Rotasi)
        .Field("Locked", &Missile::Locked)
        .Field("Target", &Missile::Target)
        .Field("SensorArea", &Missile::SensorArea)
        .Field("SensorOff", &Missile::SensorOff)
        .Method("Detect", &Missile::Detect);
}
}  // namespace

void RegisterEnemyBehaviours(reflect::Registry& registry) {
    RegisterWalkers(registry);
    RegisterRammerAndShots(registry);
}

}  // namespace sorvi::game
