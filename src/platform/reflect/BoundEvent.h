#pragma once
#include <string>
#include <vector>

#include "platform/reflect/Method.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::reflect {

struct StaticFieldInfo;

// One designer binding: call `method` on the component of class `className` at `path`, with the
// constant `argument` (empty when the method takes none). A binding to the published manager of a
// class (`published`, its class-wide `instance`) finds its target when the event fires: managers kept
// alive from an earlier scene are no object of the scene that binds them.
struct Binding {
    runtime::Ref<runtime::Component> target;
    std::string path;  // as written, for log lines
    std::string className;
    const MethodInfo* method = nullptr;
    Arg argument;
    const StaticFieldInfo* published = nullptr;  // the class's `instance`, for a published target
};

// A designer-bound event (a button's click, an animation event): bindings called in order.
class BoundEvent {
public:
    void Add(Binding binding) { mBindings.push_back(std::move(binding)); }
    void Clear() { mBindings.clear(); }
    size_t Size() const { return mBindings.size(); }
    bool Empty() const { return mBindings.empty(); }
    const std::vector<Binding>& Bindings() const { return mBindings; }
    std::vector<Binding>& Bindings() { return mBindings; }

    // Calls every binding in order. A target that no longer exists, or a method that throws, writes one
    // error line on the engine's log and the remaining bindings still run.
    void Invoke(runtime::Engine& engine) const;

private:
    std::vector<Binding> mBindings;
};

}  // namespace sorvi::reflect
