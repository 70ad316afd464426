/*
 * Makes the equipment code reachable by name. One public entry point runs private helpers grouped
 * by theme: four only declare class members in the reflection registry, one also registers an item
 * action, and the last fills the engine's services for animation-state behaviours, item actions
 * and drop actions. The strings are written out by hand, so renaming a C++ member leaves its
 * registered name unchanged. Actions are handed over as factories that receive the engine as an
 * argument.
 */
#include "game/equipment/EquipmentReflection.h"

#include <memory>
#include <string>
#include <utility>

#include "game/equipment/AutoNembak.h"
#include "game/equipment/BoolOperator1.h"
#include "game/equipment/CheckSenjata.h"
#include "game/equipment/ChekAlat.h"
#include "game/equipment/GenericAnimationActionSorviDev.h"
#include "game/equipment/ItemHealingSorviDev.h"
#include "game/equipment/ItemViewSorviDev.h"
#include "game/equipment/ItemViewSorviDevSamaLokasi.h"
#include "game/equipment/ResetTimer.h"
#include "game/equipment/SetAlatByID.h"
#include "game/equipment/SetInfoAlat.h"
#include "game/equipment/SetItemEquipable.h"
#include "game/equipment/SetMeleeWeapon.h"
#include "game/equipment/SetSenjataByID.h"
#include "game/equipment/SistemAlat.h"
#include "game/equipment/SistemDeteksiMusuh.h"
#include "game/equipment/SistemHeal.h"
#include "game/equipment/SistemSkill.h"
#include "game/equipment/SistemTembak.h"
#include "game/equipment/SistemWeapon.h"
#include "game/equipment/SkillSystem.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/inventory/DropActionRegistry.h"
#include "platform/inventory/Hotbar.h"
#include "platform/inventory/ItemActionRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Animator.h"
#include "platform/render/StateBehaviourCatalog.h"

namespace sorvi::game {

namespace {
// `instance` goes through Static because it belongs to the class: its address is a plain pointer,
// while that of `ID_Weap` is a pointer to member, which needs an object. Published reads the live
// manager from this same static.
void RegisterWeaponSlots(reflect::Registry& registry) {
    registry.Class<SistemWeapon>()
        .Static("instance", &SistemWeapon::instance)
        .Field("ID_Weap", &SistemWeapon::ID_Weap)
        .Field("Weap_Holder", &SistemWeapon::Weap_Holder)
        .Field("UI_Weap_Holder", &SistemWeapon::UI_Weap_Holder)
        .Field("Weap_Obj", &SistemWeapon::Weap_Obj)
        .Field("AutoHideKah", &SistemWeapon::AutoHideKah)
        .Field("pakai", &SistemWeapon::pakai)
        .Field("anim", &SistemWeapon::anim)
        .Field("Ui_Kalah", &SistemWeapon::Ui_Kalah)
        .Field("hotbar", &SistemWeapon::hotbar)
        .Field("s", &SistemWeapon::s)
        .Method("Btn_Senjata", &SistemWeapon::Btn_Senjata)
        .Method("PakaiSenjataOtomatis", &SistemWeapon::PakaiSenjataOtomatis)
        .Method("SimpanSenjataOtomatis", &SistemWeapon::SimpanSenjataOtomatis)
        .Method("SetMeleeOnly", &SistemWeapon::SetMeleeOnly)
        .Method("SwapWeapon", &SistemWeapon::SwapWeapon)
        .Method("SetKemampuanSenjata", &SistemWeapon::SetKemampuanSenjata)
        .Method("FungsiRestart", &SistemWeapon::FungsiRestart);
}

// None of these three declares an `instance`, unlike the managers. Two of them share the names
// "DapatID" and "AmbilData"; the entries stay apart because each belongs to its own class.
void RegisterBinders(reflect::Registry& registry) {
    registry.Class<SetSenjataByID>()
        .Field("DapatID", &SetSenjataByID::DapatID)
        .Method("AmbilData", &SetSenjataByID::AmbilData);
    registry.Class<SetItemEquipable>()
        .Field("DapatID", &SetItemEquipable::DapatID)
        .Field("IDKategori", &SetItemEquipable::IDKategori)
        .Method("AmbilData", &SetItemEquipable::AmbilData);
    registry.Class<SetMeleeWeapon>()
        .Field("Weapon", &SetMeleeWeapon::Weapon)
        .Field("WeaponCheck", &SetMeleeWeapon::WeaponCheck)
        .Method("CheckDMG", &SetMeleeWeapon::CheckDMG);
}

// The two similar names are different classes: SkillSystem is one skill with its own cool-down,
// while SistemSkill is the published manager whose FindSkill returns a SkillSystem by number. For
// the animation action, the package's helper returns a builder, so the skill gate's entries chain
// on after the package's own. CustomStamina has no entry here because it takes two arguments.
void RegisterSkills(reflect::Registry& registry) {
    registry.Class<SkillSystem>()
        .Field("LamaCoolDown", &SkillSystem::LamaCoolDown)
        .Field("WaktuSaatIni", &SkillSystem::WaktuSaatIni)
        .Field("SkillTerpakai", &SkillSystem::SkillTerpakai)
        .Field("ObjectAtas", &SkillSystem::ObjectAtas)
        .Field("ObjGambar", &SkillSystem::ObjGambar)
        .Field("TeksCD", &SkillSystem::TeksCD)
        .Method("SkillTerpanggil", &SkillSystem::SkillTerpanggil);
    registry.Class<SistemSkill>()
        .Static("instance", &SistemSkill::instance)
        .Field("Skill", &SistemSkill::Skill)
        .Method("BtnSkillCD", &SistemSkill::BtnSkillCD);
    // The package action's designer fields, then the skill gate's.
    // The package action's fields and operations under their names, then the skill gate's.
    controller::DeclareGenericAnimationActionMembers(registry.Class<GenericAnimationActionSorviDev>())
        .Field("AnimasiSkill", &GenericAnimationActionSorviDev::AnimasiSkill)
        .Field("CheckSkill", &GenericAnimationActionSorviDev::CheckSkill)
        .Field("IDSkil", &GenericAnimationActionSorviDev::IDSkil)
        .Method("MainAnimasi", &GenericAnimationActionSorviDev::MainAnimasi);
}

// The enemy detector and the heal effects are published managers; the shooter and the projectile
// push declare no `instance`. A value given to AutoNembak's "rb" lasts only until the next enable,
// when OnEnable looks the body up again.
void RegisterShooting(reflect::Registry& registry) {
    registry.Class<SistemTembak>()
        .Field("m_Projectile", &SistemTembak::m_Projectile)
        .Field("m_ProjectileSpawnPoint", &SistemTembak::m_ProjectileSpawnPoint)
        .Field("sensor", &SistemTembak::sensor)
        .Method("Shoot", &SistemTembak::Shoot);
    registry.Class<AutoNembak>()
        .Field("rb", &AutoNembak::rb)
        .Field("TembakanSPD", &AutoNembak::TembakanSPD)
        .Field("sensor", &AutoNembak::sensor)
        .Method("Hancur", &AutoNembak::Hancur);
    registry.Class<SistemDeteksiMusuh>()
        .Static("instance", &SistemDeteksiMusuh::instance)
        .Method("CheckMusuh", &SistemDeteksiMusuh::CheckMusuh)
        .Method("SetSensorRange", &SistemDeteksiMusuh::SetSensorRange);
    registry.Class<SistemHeal>()
        .Static("instance", &SistemHeal::instance)
        .Field("Partikel", &SistemHeal::Partikel)
        .Method("FungsiPartikel", &SistemHeal::FungsiPartikel);
}

// The tool switcher, the tool binder and the tool description; the item action "ChekAlat".
void RegisterTools(reflect::Registry& registry) {
    registry.Class<SistemAlat>()
        .Static("instance", &SistemAlat::instance)
        .Field("IDAlat", &SistemAlat::IDAlat)
        .Field("Alat", &SistemAlat::Alat)
        .Method("SetAlat", &SistemAlat::SetAlat);
    registry.Class<SetAlatByID>()
        .Field("DapatID", &SetAlatByID::DapatID)
        .Method("AmbilData", &SetAlatByID::AmbilData);
    registry.Class<SetInfoAlat>()
        .Field("NamaAlat", &SetInfoAlat::NamaAlat)
        .Field("SetAreaAttack", &SetInfoAlat::SetAreaAttack)
        .Field("LevelPancing", &SetInfoAlat::LevelPancing);
    // The key is the class name, not the action's own name, which is "Equip". This item action is
    // registered beside its tools and the others in RegisterActions, so a change to how item
    // actions are registered has to cover both places.
    registry.GetEngine().GetService<inventory::ItemActionRegistry>().Register(
        "ChekAlat", [](runtime::Engine& e) { return std::make_unique<ChekAlat>(e); });
}

// Takes the engine instead of the registry because its three targets are all engine services.
void RegisterActions(runtime::Engine& engine) {
    // Animator files configure these per state: {"class": "BoolOperator1", "boolName": ..., "status": ...}.
    auto& behaviours = engine.GetService<render::StateBehaviourCatalog>();
    // The conversion is spelled out because a string_view does not turn into a std::string
    // implicitly.
    behaviours.Register<BoolOperator1>(std::string(BoolOperator1::kClassName));
    behaviours.Register<ResetTimer>(std::string(ResetTimer::kClassName));

    // Both actions registered here call themselves "Consume", so only the keys tell them apart.
    // The lambdas capture nothing: the engine arrives when an action is created, and the action
    // keeps a reference to it, so it must not outlive that engine.
    auto& items = engine.GetService<inventory::ItemActionRegistry>();
    items.Register("ItemHealingSorviDev",
                   [](runtime::Engine& e) { return std::make_unique<ItemHealingSorviDev>(e); });
    items.Register("CheckSenjata", [](runtime::Engine& e) { return std::make_unique<CheckSenjata>(e); });

    // The keys differ only by a suffix but choose different results: the first puts an item from
    // elsewhere in place of the target slot's, the second swaps two slots.
    auto& drops = engine.GetService<inventory::DropActionRegistry>();
    drops.Register("ItemViewSorviDev",
                   [](runtime::Engine& e) { return std::make_unique<ItemViewSorviDev>(e); });
    drops.Register("ItemViewSorviDevSamaLokasi",
                   [](runtime::Engine& e) { return std::make_unique<ItemViewSorviDevSamaLokasi>(e); });
}
}  // namespace

// The groups share no state but the registry. RegisterActions gets the registry's own engine,
// which keeps the tables and the services on the same one.
void RegisterEquipment(reflect::Registry& registry) {
    RegisterWeaponSlots(registry);
    RegisterBinders(registry);
    RegisterSkills(registry);
    RegisterShooting(registry);
    RegisterTools(registry);
    // The state behaviours appear twice: here for their fields, and in RegisterActions under
    // kClassName. The name here is a literal, so a rename has to touch both.
    registry.Record<BoolOperator1>("BoolOperator1")
        .Field("boolName", &BoolOperator1::boolName)
        .Field("status", &BoolOperator1::status);
    // "time" is also the running count, so a value configured here is the starting point only
    // until the first exit from the state sets it to 0.
    registry.Record<ResetTimer>("ResetTimer")
        .Field("timerName", &ResetTimer::timerName)
        .Field("time", &ResetTimer::time);
    RegisterActions(registry.GetEngine());
}

}  // namespace sorvi::game
