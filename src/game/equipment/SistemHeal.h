#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The heal effects, by effect number; the healing item action plays one.
class SistemHeal : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemHeal";

    // The published effects; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<SistemHeal>> instance;

    std::vector<runtime::Ref<render::ParticleSystem>> Partikel;  // designer: by effect number

    // Plays effect `id`. A number outside Partikel, or an entry not set, is one error line.
    void FungsiPartikel(int32_t id);
    // Whether effect `id` exists and is set; otherwise one error line "<who> ignored: <problem>".
    bool CheckEffect(int32_t id, const std::string& who) const;

    void Awake() override;
};

}  // namespace sorvi::game
