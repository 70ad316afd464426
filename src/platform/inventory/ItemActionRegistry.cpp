#include "platform/inventory/ItemActionRegistry.h"

namespace sorvi::inventory {

bool ItemActionRegistry::Register(std::string name, Factory factory) {
    if (!factory || name.empty() || Has(name)) {
        mEngine.GetLog().Error("inventory: item action \"" + name + "\" not registered: " +
                               (!factory       ? "it has no factory"
                                : name.empty() ? "it has no name"
                                               : "the name is taken"));
        return false;
    }
    mFactories.emplace(std::move(name), std::move(factory));
    return true;
}

std::vector<std::string> ItemActionRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : mFactories) {
        out.push_back(name);
    }
    return out;
}

std::unique_ptr<ItemAction> ItemActionRegistry::Create(std::string_view name) const {
    auto it = mFactories.find(name);
    std::unique_ptr<ItemAction> action = it != mFactories.end() ? it->second(mEngine) : nullptr;
    if (action == nullptr) {
        mEngine.GetLog().Error("inventory: no item action named \"" + std::string(name) + "\"");
    }
    return action;
}

bool ItemActionRegistry::TryInvoke(std::string_view name, const ItemInfo& info, ItemUser& user) const {
    std::unique_ptr<ItemAction> action = Create(name);
    if (action == nullptr || !action->CanInvoke(info, user)) {
        return false;
    }
    action->Invoke(info, user);
    return true;
}

}  // namespace sorvi::inventory
