/*
 * Registers the classes around an enemy's stats, health bar and damage feedback in one call. Some
 * list their members here; the three built on the controller package pass their class builder to
 * that package's helper, which declares the package's members for them. A member that such a class
 * adds itself is chained on afterwards.
 */
#include "game/enemies/CameraShake.h"
#include "game/enemies/HealthBarSorviDev.h"
#include "game/enemies/MeleeAIControllerSorviDev.h"
#include "game/enemies/Musuh_Stats.h"
#include "game/enemies/Registrations.h"
#include "game/enemies/SimpleMeleeAIControllerSorviDev.h"
#include "game/enemies/SistemSpawnObject.h"
#include "game/enemies/TextDMG.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Animator.h"
#include "platform/render/TextMesh.h"

namespace sorvi::game {

void RegisterEnemyStats(reflect::Registry& registry) {
    registry.Class<Musuh_Stats>()
        .Field("IDLevel", &Musuh_Stats::IDLevel)
        .Field("DataHP", &Musuh_Stats::DataHP)
        .Field("NamaMusuh", &Musuh_Stats::NamaMusuh)
        .Field("Data_EXP", &Musuh_Stats::Data_EXP)
        .Field("Data_Gold", &Musuh_Stats::Data_Gold)
        .Field("SavePosition", &Musuh_Stats::SavePosition)
        .Field("Player", &Musuh_Stats::Player)
        .Field("EffectKnock", &Musuh_Stats::EffectKnock)
        .Method("TerkenaDMG", &Musuh_Stats::TerkenaDMG)
        .Method("MusuhMati", &Musuh_Stats::MusuhMati)
        .Method("Destroyed", &Musuh_Stats::Destroyed)
        .Method("KembaliPosisiAawal", &Musuh_Stats::KembaliPosisiAawal);
    // The package's controllers and health bar with the game's damage numbers, death handler and
    // first hiding, under their own names and with the package's fields and methods.
    controller::DeclareMeleeAIControllerMembers(registry.Class<MeleeAIControllerSorviDev>());
    controller::DeclareSimpleMeleeAIControllerMembers(registry.Class<SimpleMeleeAIControllerSorviDev>());
    // The helper's result accepts further entries, so the one field this class adds follows the
    // package's own.
    controller::DeclareHealthBarMembers(registry.Class<HealthBarSorviDev>())
        .Field("PertamaHilang", &HealthBarSorviDev::PertamaHilang);
    // The instance member is static and belongs to the class as a whole, so it goes through Static
    // with a plain address; a Field entry takes a member pointer, which needs an object to read
    // from.
    registry.Class<SistemSpawnObject>()
        .Static("instance", &SistemSpawnObject::instance)
        .Field("SpawnObject", &SistemSpawnObject::SpawnObject);
    registry.Class<TextDMG>()
        .Field("lookToCamera", &TextDMG::lookToCamera)
        .Field("TulisanTeks", &TextDMG::TulisanTeks)
        .Field("teks", &TextDMG::teks)
        .Field("cameraMain", &TextDMG::cameraMain)
        .Method("DestroyObj", &TextDMG::DestroyObj);
    // The string CamerShakeAnimator copies the member's spelling exactly, so the two stay in step.
    registry.Class<CameraShake>()
        .Field("CamerShakeAnimator", &CameraShake::CamerShakeAnimator)
        .Method("ShakeCamera", &CameraShake::ShakeCamera);
}

}  // namespace sorvi::game
