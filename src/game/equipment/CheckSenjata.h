#pragma once
#include "platform/inventory/ItemAction.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

// The item action "Consume" of weapon items: logs "Senjata" and, when the item's "IDSenjata" is 0,
// shows the current weapon slot again. An item without "IDSenjata" is one error line and no effect.
class CheckSenjata final : public inventory::ItemAction {
public:
    // The fixed one-word debug line.
    static constexpr const char* kLogWord = "Senjata";

    explicit CheckSenjata(runtime::Engine& engine) : ItemAction("Consume"), mEngine(engine) {}

    void Invoke(const inventory::ItemInfo& info, inventory::ItemUser& user) override;

private:
    runtime::Engine& mEngine;
};

}  // namespace sorvi::game
