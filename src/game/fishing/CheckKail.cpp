/*
 * Turns the hook's first contact after it is shown into one call to the fishing controller:
 * IdleMancing on water, AngkatPancing on anything else. SentuhObject is the latch between
 * contacts, and OnEnable opens it again for the next cast.
 */
#include "game/fishing/CheckKail.h"

#include "game/core/Instance.h"
#include "game/fishing/SistemMancing.h"
#include "game/interface/KumpulanSuara.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void CheckKail::OnEnable() {
    SentuhObject = false;
}

void CheckKail::OnCollisionEnter(const physics::Collision& collision) {
    if (SentuhObject) {
        return;
    }
    const bool water = collision.gameObject != nullptr && collision.gameObject->CompareTag("Water");
    const std::string who = Describe() + ": the hook's contact";
    if (water) {
        if (KumpulanSuara* sounds = Published<KumpulanSuara>(GetEngine(), who)) {
            sounds->PanggilSuara(SistemMancing::kClipWater);
        }
    }
    SentuhObject = true;
    if (auto* body = GetComponent<physics::Rigidbody>()) {
        // Freezing has to come before the report: AngkatPancing releases the body to push it back,
        // and a later freeze would hold it in place.
        body->constraints = physics::RigidbodyConstraints::FreezeAll;
    } else {
        GetEngine().GetLog().Error(who + ": the hook has no Rigidbody to freeze");
    }
    SistemMancing* fishing = Published<SistemMancing>(GetEngine(), who);
    if (fishing == nullptr) {
        return;
    }
    if (water) {
        fishing->IdleMancing();
    } else {
        fishing->AngkatPancing();
    }
}

}  // namespace sorvi::game
