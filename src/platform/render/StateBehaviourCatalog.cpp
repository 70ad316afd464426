/*
 * Keeps a factory per behaviour name and runs it on every Make, so each caller owns a separate
 * object.
 */
#include "platform/render/StateBehaviourCatalog.h"

#include <stdexcept>

namespace sorvi::render {

void StateBehaviourCatalog::Register(std::string name, Factory factory) {
    if (name.empty() || !factory) {
        throw std::logic_error("a state behaviour is registered with a name and a factory");
    }
    // Checked first because emplace would silently keep the earlier factory.
    if (Has(name)) {
        throw std::logic_error("state behaviour '" + name + "' is registered twice");
    }
    mFactories.emplace(std::move(name), std::move(factory));
}

std::unique_ptr<StateBehaviour> StateBehaviourCatalog::Make(std::string_view name) const {
    auto it = mFactories.find(name);
    return it == mFactories.end() ? nullptr : it->second();
}

// Names come out sorted, since the map is ordered by key.
std::vector<std::string> StateBehaviourCatalog::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : mFactories) {
        names.push_back(name);
    }
    return names;
}

}  // namespace sorvi::render
