/*
 * Mirrors the marker's overlap with the target into the reel-in game's KenaPancing flag. The three
 * trigger callbacks all go through Set, which filters by object name first.
 */
#include "game/fishing/KailPancing.h"

#include "game/fishing/SistemPancingTest.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::game {

namespace {
constexpr std::string_view kTargetName = "PaddleTarget";
}

void KailPancing::Set(physics::Collider2D& other, bool onTarget) {
    if (other.GetGameObject().GetName() != kTargetName) {
        return;
    }
    SistemPancingTest* game = Pancing.Get();
    if (game == nullptr) {
        mReported.Report(GetEngine().GetLog(), "Pancing", [&] {
            return Describe() + ": contact with PaddleTarget ignored: Pancing is not set";
        });
        return;
    }
    // Lets a later loss of Pancing be reported again.
    mReported.Forget("Pancing");
    game->KenaPancing = onTarget;
}

void KailPancing::OnTriggerEnter2D(physics::Collider2D& other) {
    Set(other, true);
}

// Repeating the value each step also covers a Pancing that was set only after the entry.
void KailPancing::OnTriggerStay2D(physics::Collider2D& other) {
    Set(other, true);
}

void KailPancing::OnTriggerExit2D(physics::Collider2D& other) {
    Set(other, false);
}

}  // namespace sorvi::game
