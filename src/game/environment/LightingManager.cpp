#include "game/environment/LightingManager.h"

#include <cmath>

#include "game/core/Instance.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"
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
    // A length of hour of 0 or below (or not a number) would make the clock NaN or run it backwards
    // below 0: the clock stands still, reported once, and the lighting follows the clock as it is.
    if (TimePreset > 0.0f && std::isfinite(TimePreset)) {
        mReported.Forget("TimePreset");
        TimeOfDay += GetEngine().GetTime().DeltaTime() / TimePreset;
        TimeOfDay = std::fmod(TimeOfDay, kHoursPerDay);
    } else {
        mReported.Report(GetEngine().GetLog(), "TimePreset", [&] {
            return Describe() + ": the clock stands still: TimePreset must be above 0, found " +
                   runtime::FloatText(TimePreset);
        });
    }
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
