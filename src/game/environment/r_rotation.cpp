/*
 * Turns an object a little in each physics step, with the rate and the z direction optionally
 * drawn once at the start.
 */
#include "game/environment/r_rotation.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void r_rotation::Start() {
    if (random) {
        runtime::Random& draws = GetEngine().GetRandom();
        rand = draws.Range(0, 2);
        nilai = static_cast<float>(draws.Range(300, 700));
    }
}

void r_rotation::FixedUpdate() {
    const float delta = GetEngine().GetTime().DeltaTime() * nilai;
    if (arah == "x") {
        GetTransform().Rotate({delta, 0.0f, 0.0f});
    } else if (arah == "y") {
        GetTransform().Rotate({0.0f, delta, 0.0f});
    } else if (arah == "z") {
        // The sign flips only here, so `rand` has no effect about x or y.
        GetTransform().Rotate({0.0f, 0.0f, random && rand == 1 ? -delta : delta});
    }
}

}  // namespace sorvi::game
