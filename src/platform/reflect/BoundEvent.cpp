/*
 * Fires a designer-bound event: it walks a copy of the bindings, finds the target of each and
 * calls the bound method under a guard, so one failure does not stop the rest.
 */
#include "platform/reflect/BoundEvent.h"

#include "platform/reflect/ClassInfo.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"

namespace sorvi::reflect {

void BoundEvent::Invoke(runtime::Engine& engine) const {
    // A copy: a called method may change this event (or destroy its owner) while it runs.
    const std::vector<Binding> bindings = mBindings;
    for (const Binding& b : bindings) {
        const std::string what = b.path + " (" + b.className + ")." + (b.method ? b.method->name : "?");
        // A published binding must carry a field whose componentIn is set, because it is called
        // here without a test; EventKind checks this when it reads one.
        runtime::Component* target =
            b.published != nullptr ? b.published->componentIn(engine) : b.target.Get();
        if (target == nullptr || b.method == nullptr) {
            engine.GetLog().Error("event binding " + what +
                                  (b.published != nullptr ? ": no " + b.className + " is published"
                                                          : std::string(": the target no longer exists")));
            continue;
        }
        runtime::Guarded(engine.GetLog(), "event binding " + what, {},
                         [&] { b.method->Invoke(*target, b.argument); });
    }
}

}  // namespace sorvi::reflect
