#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/DropAction.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {

// The drop actions of the engine, by registered name: `engine.GetService<DropActionRegistry>()`.
// The inventory interface names the actions of a drop target and calls Drop for each.
class DropActionRegistry final : public runtime::Service {
public:
    using Factory = std::function<std::unique_ptr<DropAction>(runtime::Engine&)>;

    explicit DropActionRegistry(runtime::Engine& engine) : mEngine(engine) {}

    // A repeated name or an empty factory is refused with an error line.
    bool Register(std::string name, Factory factory);
    bool Has(std::string_view name) const { return mFactories.find(name) != mFactories.end(); }
    std::vector<std::string> Names() const;
    // A new action of that name; null with an error line for an unknown name.
    std::unique_ptr<DropAction> Create(std::string_view name) const;
    // Makes the action and runs it on `handler`; false for an unknown name.
    bool Drop(std::string_view name, const DropHandler& handler) const;

private:
    runtime::Engine& mEngine;
    std::map<std::string, Factory, std::less<>> mFactories;
};

}  // namespace sorvi::inventory
