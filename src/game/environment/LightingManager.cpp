#include "game/environment/LightingManager.h"

#include <cmath>

#include "game/core/Instance.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

namespace {
constexpr float kResetHour = 6.0f;
constexpr float kHoursPerDay = 24.0f;
constexpr float kSunHeading = 170.0f;  // degrees about Y, the same all day
}  // namespace

void LightingManager::Awake() {
    Publish(*this, Publication::Replace);
    if (ResetWaktu) {
        TimeOfDay = kResetHour;
        ResetWaktu = false;
    }
}

void LightingManager::ForceGantiWaktu(float waktu) {
    TimeOfDay = waktu;
}

void LightingManager::Update() {
    if (!Preset) {
        return;
    }
    TimeOfDay += GetEngine().GetTime().DeltaTime() / TimePreset;
    TimeOfDay = std::fmod(TimeOfDay, kHoursPerDay);
    UpdateLighting(TimeOfDay / kHoursPerDay);
    WaktuSekarang = TimeOfDay;
}

void LightingManager::UpdateLighting(float t) {
    auto& settings = GetEngine().GetService<render::RenderSettings>();
    settings.ambientLight = Preset->AmbientColor.Evaluate(t);
    settings.fogColor = Preset->FogColor.Evaluate(t);
    // A scene without a sky material has no tint to set.
    if (settings.skybox) {
        settings.skybox->SetColor("_Tint", Preset->SkyboxColor.Evaluate(t));
    }
    if (render::Light* sun = DirectionalLight.Get()) {
        sun->color = Preset->DirectionalColor.Evaluate(t);
        sun->GetTransform().SetLocalEulerAngles({t * 360.0f - 90.0f, kSunHeading, 0.0f});
    }
}

}  // namespace sorvi::game
