/*
 * Puts the record of each hotbar saver in SaveHotbar into the save manager on request, and
 * publishes the component at creation so that a later one takes over.
 */
#include "game/persistence/SistemSaveManual.h"

#include <string>

#include "game/core/Instance.h"
#include "platform/inventory/HotbarSaver.h"
#include "platform/runtime/Engine.h"
#include "platform/save/SaveManager.h"

namespace sorvi::game {

void SistemSaveManual::Awake() {
    Publish(*this, Publication::Replace);
}

void SistemSaveManual::SaveManual() {
    save::SaveManager& manager = GetEngine().GetService<save::SaveManager>();
    for (size_t i = 0; i < SaveHotbar.size(); ++i) {
        inventory::HotbarSaver* saver = SaveHotbar[i].Get();
        // An unset entry costs only itself: the loop goes on, so the savers after it are still
        // stored.
        if (saver == nullptr) {
            GetEngine().GetLog().Error(Describe() + ": SaveManual skipped SaveHotbar " + std::to_string(i) +
                                       ": it is not set");
            continue;
        }
        if (manager.Store(*saver)) {  // a refusal is the manager's error line; nothing was stored
            GetEngine().GetLog().Write("Data ke save");
        }
    }
}

}  // namespace sorvi::game
