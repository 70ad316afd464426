#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/ItemAction.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {

// The item actions of the engine, by registered name: `engine.GetService<ItemActionRegistry>()`.
class ItemActionRegistry final : public runtime::Service {
public:
    // Makes a fresh action; given the engine so that actions can reach scene objects.
    using Factory = std::function<std::unique_ptr<ItemAction>(runtime::Engine&)>;

    explicit ItemActionRegistry(runtime::Engine& engine) : mEngine(engine) {}

    // A repeated name or an empty factory is refused with an error line.
    bool Register(std::string name, Factory factory);
    bool Has(std::string_view name) const { return mFactories.find(name) != mFactories.end(); }
    std::vector<std::string> Names() const;
    // A new action of that name; null with an error line for an unknown name.
    std::unique_ptr<ItemAction> Create(std::string_view name) const;
    // Makes the action and invokes it if its can-invoke test allows; true when it was invoked.
    bool TryInvoke(std::string_view name, const ItemInfo& info, ItemUser& user) const;

private:
    runtime::Engine& mEngine;
    std::map<std::string, Factory, std::less<>> mFactories;
};

}  // namespace sorvi::inventory
