#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Engine.h"

namespace sorvi::inventory::detail {

// Actions of one kind by registered name, each made fresh by its factory. `kind` names them in error
// lines ("item action", "drop action").
template <class Action>
class ActionRegistry {
public:
    // Makes a fresh action; given the engine so that actions can reach scene objects.
    using Factory = std::function<std::unique_ptr<Action>(runtime::Engine&)>;

    ActionRegistry(runtime::Engine& engine, std::string kind) : mEngine(engine), mKind(std::move(kind)) {}

    // A repeated name, an empty name or an empty factory is refused with an error line.
    bool Register(std::string name, Factory factory) {
        if (!factory || name.empty() || Has(name)) {
            mEngine.GetLog().Error("inventory: " + mKind + " \"" + name + "\" not registered: " +
                                   (!factory       ? "it has no factory"
                                    : name.empty() ? "it has no name"
                                                   : "the name is taken"));
            return false;
        }
        mFactories.emplace(std::move(name), std::move(factory));
        return true;
    }
    bool Has(std::string_view name) const { return mFactories.find(name) != mFactories.end(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& entry : mFactories) {
            out.push_back(entry.first);
        }
        return out;
    }
    // A new action of that name; null with an error line for an unknown name.
    std::unique_ptr<Action> Create(std::string_view name) const {
        auto it = mFactories.find(name);
        std::unique_ptr<Action> action = it != mFactories.end() ? it->second(mEngine) : nullptr;
        if (action == nullptr) {
            mEngine.GetLog().Error("inventory: no " + mKind + " named \"" + std::string(name) + "\"");
        }
        return action;
    }

protected:
    runtime::Engine& mEngine;

private:
    std::string mKind;
    std::map<std::string, Factory, std::less<>> mFactories;
};

}  // namespace sorvi::inventory::detail
