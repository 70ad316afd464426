#pragma once
#include <string_view>

#include "platform/inventory/DropAction.h"
#include "platform/inventory/detail/ActionRegistry.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::inventory {

// The drop actions of the engine, by registered name: `engine.GetService<DropActionRegistry>()`.
// The inventory interface names the actions of a drop target and calls Drop for each.
class DropActionRegistry final : public runtime::Service, public detail::ActionRegistry<DropAction> {
public:
    explicit DropActionRegistry(runtime::Engine& engine) : ActionRegistry(engine, "drop action") {}

    // Makes the action and runs it on `handler`; false for an unknown name.
    bool Drop(std::string_view name, const DropHandler& handler) const;
};

}  // namespace sorvi::inventory
