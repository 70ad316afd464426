/*
 * Plays one-shot effects on a shared audio source, by clip or by clip number. Both ways fetch the
 * source through Source, which reports an unset one; PanggilSuara checks the number and the entry
 * first, so a bad call logs one line and stops there.
 */
#include "game/interface/KumpulanSuara.h"

#include <string>
#include <utility>

#include "game/core/Instance.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void KumpulanSuara::Awake() {
    // Only a player that Publish accepts is carried over scene loads; a rejected duplicate is not.
    if (Publish(*this, Publication::KeepFirstDestroy)) {
        GetEngine().DontDestroyOnLoad(GetGameObject());
    }
}

render::AudioSource* KumpulanSuara::Source(std::string_view who) {
    if (!source) {
        GetEngine().GetLog().Error(std::string(who) + " ignored: source of " + Describe() + " is not set");
    }
    return source.Get();
}

void KumpulanSuara::PlaySuara(std::shared_ptr<const render::AudioClip> clip) {
    if (render::AudioSource* player = Source(Describe() + ": PlaySuara")) {
        player->PlayOneShot(std::move(clip));
    }
}

void KumpulanSuara::PanggilSuara(int32_t id) {
    const std::string who = Describe() + ": PanggilSuara(" + std::to_string(id) + ")";
    // CheckedAt returns a pointer to the entry: null means a bad number, while an entry that is
    // itself empty is tested separately below.
    const auto* clip = runtime::CheckedAt(GetEngine().GetLog(), who, "clips", clips, id);
    if (clip == nullptr) {
        return;
    }
    if (!*clip) {
        GetEngine().GetLog().Error(who + " ignored: clips " + std::to_string(id) + " of " + Describe() +
                                   " is not set");
        return;
    }
    if (render::AudioSource* player = Source(who)) {
        player->PlayOneShot(*clip);
    }
}

}  // namespace sorvi::game
