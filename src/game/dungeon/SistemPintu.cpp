/*
 * Opens a double door for a player who holds its key. BukaPintu asks the statistics hub for the
 * key count, then starts the swing, takes the keys and turns the interactable off. AnimasiPintu
 * hands the two leaf rotations to the tween service and starts DisablePintu, which clears the
 * doorway after the swing time.
 */
#include "game/dungeon/SistemPintu.h"

#include <cstddef>

#include "game/core/Instance.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/inventory/Interactable.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
constexpr float kSwingSeconds = 0.5f;
constexpr float kLeafYaw = 110.0f;
}  // namespace

void SistemPintu::BukaPintu() {
    runtime::Engine& engine = GetEngine();
    auto* hub = Published<CharacterStatsSorviDev>(engine, Describe() + ": BukaPintu");
    if (hub == nullptr) {
        return;
    }
    // The count serves twice: below 1 the door stays locked, otherwise the same number is removed,
    // so 2 keys held means both are spent.
    const int32_t n = hub->CheckItemExist(NamaKunci);
    if (n < 1) {
        engine.GetLog().Write("Pintu Terkunci");
        return;
    }
    engine.GetLog().Write("Buka Kunci");
    AnimasiPintu();
    hub->FungsiKurangItem(NamaKunci, n);
    if (auto* interaction = GetComponent<inventory::Interactable>()) {
        interaction->SetEnabled(false);
    } else {
        engine.GetLog().Error(Describe() +
                              ": BukaPintu cannot close the interaction: the object has no Interactable");
    }
}

void SistemPintu::AnimasiPintu() {
    runtime::Engine& engine = GetEngine();
    auto& tweens = engine.GetService<tween::Tweens>();
    const runtime::Vector3 targets[2] = {{0.0f, -kLeafYaw, 0.0f}, {0.0f, kLeafYaw, 0.0f}};
    std::string missing;
    for (size_t i = 0; i < 2; ++i) {
        // The size test comes first, so a short list is never read past its end; a missing entry
        // and an unset reference are handled alike.
        runtime::GameObject* leaf = i < Pintu.size() ? Pintu[i].Get() : nullptr;
        if (leaf == nullptr) {
            // Builds the list for the error line: "1" when just the second leaf is missing, "0 and
            // 1" when both are.
            missing += missing.empty() ? std::to_string(i) : " and " + std::to_string(i);
            continue;
        }
        tweens.RotateLocal(leaf->GetTransform(), targets[i], kSwingSeconds).SetEase(tween::Ease::OutBack);
    }
    if (!missing.empty()) {
        // A designer error: the leaves there are still swing and the doorway still opens.
        engine.GetLog().Error(Describe() + ": AnimasiPintu swings no leaf " + missing +
                              ": a door needs two leaves, set in entries 0 and 1 of Pintu (it holds " +
                              std::to_string(Pintu.size()) + ")");
    }
    // Started whatever leaves were found, because the doorway is blocked by the colliders and not
    // by the swing.
    StartRoutine(DisablePintu());
}

runtime::Routine SistemPintu::DisablePintu() {
    // Shares the tween's duration, so changing kSwingSeconds moves both and the way clears as the
    // leaves arrive.
    co_await runtime::Seconds(kSwingSeconds);
    for (size_t i = 0; i < Collider.size(); ++i) {
        if (physics::BoxCollider* blocker = Collider[i].Get()) {
            blocker->SetEnabled(false);
        } else {
            GetEngine().GetLog().Error(Describe() + ": DisablePintu skips Collider entry " +
                                       std::to_string(i) + ": it is not set");
        }
    }
}

}  // namespace sorvi::game
