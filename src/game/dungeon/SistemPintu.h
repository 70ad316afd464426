#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// A locked double door. The interactable on its own object calls BukaPintu; a player holding the key
// opens it for good: both leaves swing apart, every key of that name is taken, the interactable is
// disabled and, half a second after the swing begins, the colliders that block the doorway go off.
class SistemPintu : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemPintu";

    std::string NamaKunci;                                     // designer: the key's item definition
    std::vector<runtime::Ref<runtime::GameObject>> Pintu;      // designer: the leaves; 0 and 1 swing
    std::vector<runtime::Ref<physics::BoxCollider>> Collider;  // designer: what blocks the doorway

    // Without a key: "Pintu Terkunci" and nothing else (try again later). With n >= 1 keys: "Buka
    // Kunci", the swing, all n keys removed through the statistics hub, the interactable disabled.
    void BukaPintu();
    // Leaf 0 to (0, -110, 0) and leaf 1 to (0, 110, 0) local Euler angles, 0.5 s OutBack each, then
    // the collider routine. A door with fewer than two leaves swings those it has (one error line).
    void AnimasiPintu();

private:
    // Waits 0.5 s, then disables every collider of `Collider`, in order.
    runtime::Routine DisablePintu();
};

}  // namespace sorvi::game
