#include "platform/reflect/BoundEvent.h"

#include <exception>

#include "platform/runtime/Engine.h"

namespace sorvi::reflect {

void BoundEvent::Invoke(runtime::Engine& engine) const {
    // A copy: a called method may change this event (or destroy its owner) while it runs.
    const std::vector<Binding> bindings = mBindings;
    for (const Binding& b : bindings) {
        const std::string what = b.path + " (" + b.className + ")." + (b.method ? b.method->name : "?");
        runtime::Component* target = b.target.Get();
        if (target == nullptr || b.method == nullptr) {
            engine.GetLog().Error("event binding " + what + ": the target no longer exists");
            continue;
        }
        try {
            b.method->Invoke(*target, b.argument);
        } catch (const std::exception& e) {
            engine.GetLog().Error("event binding " + what + " failed: " + e.what());
        } catch (...) {
            engine.GetLog().Error("event binding " + what + " failed");
        }
    }
}

}  // namespace sorvi::reflect
