#pragma once
#include <memory>
#include <string_view>

#include "game/environment/LightingPreset.h"
#include "platform/render/Light.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"

namespace sorvi::game {

// The clock of the day and the lighting it drives: every frame the clock advances by the frame time
// (TimePreset real seconds per game hour, wrapping at 24) and the preset's gradients at the day
// fraction go into the engine's render settings and the sun.
class LightingManager : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "LightingManager";

    runtime::Ref<render::Light> DirectionalLight;  // designer: the sun; may be none
    std::shared_ptr<const LightingPreset> Preset;  // designer: none leaves the manager idle
    float TimePreset = 30.0f;                      // real seconds per game hour
    float TimeOfDay = 0.0f;                        // game hours, 0 up to below 24

    // The manager of the current scene; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<LightingManager>> instance;
    // The clock (game hours) of the current manager, copied every frame; keeps its last value
    // across a scene change until the next manager's first frame.
    static inline runtime::ClassField<float> WaktuSekarang{0.0f};
    // When set, the next manager created starts at 6.0 and clears it.
    static inline runtime::ClassField<bool> ResetWaktu{false};

    // Sets the clock to `waktu` game hours.
    void ForceGantiWaktu(float waktu);

    void Awake() override;
    void Update() override;

private:
    void UpdateLighting(float t);

    runtime::ReportedProblems mReported;
};

}  // namespace sorvi::game
