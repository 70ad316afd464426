#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/AudioClip.h"
#include "platform/render/AudioSource.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The shared sound-effect player: one audio source and a numbered clip table, reached through
// `instance` and kept alive across scene loads. Every effect plays as a one-shot, so effects overlap.
class KumpulanSuara : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "KumpulanSuara";

    // The one live player. A player in a later scene destroys its own object at creation.
    static inline runtime::ClassField<runtime::Ref<KumpulanSuara>> instance;

    runtime::Ref<render::AudioSource> source;                     // designer: plays every effect
    std::vector<std::shared_ptr<const render::AudioClip>> clips;  // designer: by clip number

    // Plays `clip` once on `source`.
    void PlaySuara(std::shared_ptr<const render::AudioClip> clip);
    // Plays clip number `id` of `clips` once on `source`. A number outside the table, or an entry not
    // set, is one error line and plays nothing.
    void PanggilSuara(int32_t id);

    void Awake() override;

private:
    // The source, or null with one error line naming `who`.
    render::AudioSource* Source(std::string_view who);
};

}  // namespace sorvi::game
