/*
 * Fills the reflection registry with the lighting preset, the day clock and its text display, then
 * passes the same registry on to RegisterWind, so one call covers both groups.
 */
#include "game/environment/EnvironmentReflection.h"

#include "game/environment/LightingManager.h"
#include "game/environment/LightingPreset.h"
#include "game/environment/Registrations.h"
#include "game/environment/TextWaktu.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordReader.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterEnvironment(reflect::Registry& registry) {
    registry.Record<LightingPreset>("LightingPreset")
        .Field("AmbientColor", &LightingPreset::AmbientColor)
        .Field("DirectionalColor", &LightingPreset::DirectionalColor)
        .Field("FogColor", &LightingPreset::FogColor)
        .Field("SkyboxColor", &LightingPreset::SkyboxColor);
    // The reader is built for the same struct whose gradients are named just above; a gradient
    // added to LightingPreset needs its own Field line there.
    registry.AssetKind<LightingPreset>("lightingpreset", reflect::RecordReader<LightingPreset>());

    // instance, WaktuSekarang and ResetWaktu go through Static because they belong to the class
    // and outlive any one manager.
    registry.Class<LightingManager>()
        .Field("DirectionalLight", &LightingManager::DirectionalLight)
        .Field("Preset", &LightingManager::Preset)
        .Field("TimePreset", &LightingManager::TimePreset)
        .Field("TimeOfDay", &LightingManager::TimeOfDay)
        .Static("instance", &LightingManager::instance)
        .Static("WaktuSekarang", &LightingManager::WaktuSekarang)
        .Static("ResetWaktu", &LightingManager::ResetWaktu)
        .Method("ForceGantiWaktu", &LightingManager::ForceGantiWaktu);
    registry.Class<TextWaktu>()
        .Field("TextTimer", &TextWaktu::TextTimer)
        .Field("Data_Waktu", &TextWaktu::Data_Waktu);
    RegisterWind(registry);
}

}  // namespace sorvi::game
