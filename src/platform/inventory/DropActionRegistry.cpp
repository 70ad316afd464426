#include "platform/inventory/DropActionRegistry.h"

namespace sorvi::inventory {

bool DropActionRegistry::Register(std::string name, Factory factory) {
    if (!factory || name.empty() || Has(name)) {
        mEngine.GetLog().Error("inventory: drop action \"" + name + "\" not registered: " +
                               (!factory       ? "it has no factory"
                                : name.empty() ? "it has no name"
                                               : "the name is taken"));
        return false;
    }
    mFactories.emplace(std::move(name), std::move(factory));
    return true;
}

std::vector<std::string> DropActionRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : mFactories) {
        out.push_back(name);
    }
    return out;
}

std::unique_ptr<DropAction> DropActionRegistry::Create(std::string_view name) const {
    auto it = mFactories.find(name);
    std::unique_ptr<DropAction> action = it != mFactories.end() ? it->second(mEngine) : nullptr;
    if (action == nullptr) {
        mEngine.GetLog().Error("inventory: no drop action named \"" + std::string(name) + "\"");
    }
    return action;
}

bool DropActionRegistry::Drop(std::string_view name, const DropHandler& handler) const {
    std::unique_ptr<DropAction> action = Create(name);
    if (action == nullptr) {
        return false;
    }
    action->Drop(handler);
    return true;
}

}  // namespace sorvi::inventory
