/*
 * Finds the two hotbars by scene name, checks slot numbers against both and saves the inventory.
 * Find has to succeed before CheckSlot is called.
 */
#include "game/equipment/HotbarPair.h"

#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/GameObject.h"
#include "platform/save/SaveManager.h"

namespace sorvi::game {

namespace {
// A missing object and an object without a Hotbar give the same error line and null.
inventory::Hotbar* FindNamed(runtime::Engine& engine, const char* name, const std::string& who) {
    runtime::GameObject* object = engine.Find(name);
    inventory::Hotbar* found = object != nullptr ? object->GetComponent<inventory::Hotbar>() : nullptr;
    if (found == nullptr) {
        engine.GetLog().Error(who + " ignored: no Hotbar on a scene object named \"" + name + "\"");
    }
    return found;
}
}  // namespace

// On false, `hotbar` may already be set while `hotbarview` is null, so the pair is usable only
// after true.
bool HotbarPair::Find(runtime::Engine& engine, const std::string& who) {
    hotbar = FindNamed(engine, kHotbarName, who);
    if (!hotbar) {
        return false;
    }
    hotbarview = FindNamed(engine, kHotbarViewName, who);
    return static_cast<bool>(hotbarview);
}

bool HotbarPair::CheckSlot(runtime::Engine& engine, int32_t slot, const std::string& what,
                           const std::string& who) const {
    // Both bars are dereferenced without a null check. With rows of 10 and 8 slots, slot 8 passes
    // the first and fails the second.
    for (const inventory::Hotbar* bar : {hotbar.Get(), hotbarview.Get()}) {
        if (!runtime::CheckIndex(engine.GetLog(), who + ": " + what, "the slots of " + bar->Describe(), slot,
                                 static_cast<size_t>(bar->SlotCount()))) {
            return false;
        }
    }
    return true;
}

void SaveInventorySlot(runtime::Engine& engine) {
    engine.GetService<save::SaveManager>().SaveSlot(0);
}

}  // namespace sorvi::game
