#pragma once
#include <string_view>

#include "platform/inventory/ItemAction.h"
#include "platform/inventory/detail/ActionRegistry.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::inventory {

// The item actions of the engine, by registered name: `engine.GetService<ItemActionRegistry>()`.
class ItemActionRegistry final : public runtime::Service, public detail::ActionRegistry<ItemAction> {
public:
    explicit ItemActionRegistry(runtime::Engine& engine) : ActionRegistry(engine, "item action") {}

    // Makes the action and invokes it if its can-invoke test allows; true when it was invoked.
    bool TryInvoke(std::string_view name, const ItemInfo& info, ItemUser& user) const;
};

}  // namespace sorvi::inventory
