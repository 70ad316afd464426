#include "game/interface/KumpulanSuara.h"
#include "game/interface/Registrations.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

// PlaySuara takes a clip, which no designer-bound call can carry: code calls it.
void RegisterSoundPlayer(reflect::Registry& registry) {
    registry.Class<KumpulanSuara>()
        .Static("instance", &KumpulanSuara::instance)
        .Field("source", &KumpulanSuara::source)
        .Field("clips", &KumpulanSuara::clips)
        .Method("PanggilSuara", &KumpulanSuara::PanggilSuara);
}

}  // namespace sorvi::game
