#pragma once
#include "platform/inventory/ItemAction.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

// The item action "Equip" of tool items: logs "Alat" and, when the item's "IDAlat" is 0, applies the
// current tool again. An item without "IDAlat" is one error line and no effect.
class ChekAlat final : public inventory::ItemAction {
public:
    // The fixed one-word debug line.
    static constexpr const char* kLogWord = "Alat";

    explicit ChekAlat(runtime::Engine& engine) : ItemAction("Equip"), mEngine(engine) {}

    void Invoke(const inventory::ItemInfo& info, inventory::ItemUser& user) override;

private:
    runtime::Engine& mEngine;
};

}  // namespace sorvi::game
