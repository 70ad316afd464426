#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/StateBehaviour.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::render {

// The state behaviour classes animator definition files may name (an engine service). Game code
// registers its behaviours by name before content loads:
//   engine.GetService<StateBehaviourCatalog>().Register<EnemyAttack>("EnemyAttack");
// The definition reader then makes one prototype per name it finds on a state.
class StateBehaviourCatalog final : public runtime::Service {
public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;

    explicit StateBehaviourCatalog(runtime::Engine&) {}

    // Registering a name twice, an empty name or an empty factory is a programming error
    // (std::logic_error).
    void Register(std::string name, Factory factory);
    template <class T>
    void Register(std::string name) {
        Register(std::move(name), [] { return std::unique_ptr<StateBehaviour>(std::make_unique<T>()); });
    }

    // A new behaviour of that name, or nullptr when none is registered under it.
    std::unique_ptr<StateBehaviour> Make(std::string_view name) const;
    bool Has(std::string_view name) const { return mFactories.find(name) != mFactories.end(); }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> mFactories;
};

}  // namespace sorvi::render
