#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/Fwd.h"

namespace sorvi::runtime {

// The per-frame hooks a class overrides. Only components that override a hook join its phase list, so
// a scene full of components without an Update costs nothing in the update phase.
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

// What the runtime knows about a component class, made once per class on first use.
struct ComponentType {
    std::string name;         // the class name data files use (kClassName), or the C++ name
    uint32_t hooks = 0;       // HookBits
    int executionOrder = 0;   // lower runs first within a phase (kExecutionOrder)
    // Copies the designer-visible state of a component; null when the class cannot be copied.
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

namespace detail {
std::string DemangledName(const char* mangled);

template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

template <class T>
std::string ClassNameOf() {
    if constexpr (requires { T::kClassName; }) {
        return std::string(T::kClassName);
    } else {
        return DemangledName(typeid(T).name());
    }
}
}  // namespace detail

// Hooks must be public overrides: a hook the class does not declare resolves to Component's own.
template <class T>
uint32_t HookMaskOf();

template <class T>
const ComponentType& ComponentTypeOf();

}  // namespace sorvi::runtime
