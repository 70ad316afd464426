#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Object.h"

namespace sorvi::runtime {

// The per-frame hooks a class overrides. Only components that override a hook join its phase list, so
// a scene full of components without an Update costs nothing in the update phase.
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    // The 3D contact hooks: contact delivery passes over a component whose class has none of them.
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
    kHookCollisionEnter = 1u << 6,
    kHookCollisionStay = 1u << 7,
    kHookCollisionExit = 1u << 8,
};

// While an object tree is copied: which original object or component each copy was made from.
class CopyMap {
public:
    void Add(const Object* original, Object* copy) { mPairs.emplace(original, copy); }
    // The copy made of `original`, or nullptr when `original` is outside the copied tree.
    Object* Find(const Object* original) const {
        auto it = mPairs.find(original);
        return it != mPairs.end() ? it->second : nullptr;
    }
    template <class T>
    T* FindAs(const T* original) const {
        return dynamic_cast<T*>(Find(original));
    }

private:
    std::unordered_map<const Object*, Object*> mPairs;
};

// What the runtime knows about a component class, made once per class on first use and immutable
// after (what one Engine adds to a class, its reflection tables, lives in that Engine).
struct ComponentType {
    std::string name;        // the class name data files use (kClassName), or the C++ name
    uint32_t hooks = 0;      // HookBits
    int executionOrder = 0;  // lower runs first within a phase (kExecutionOrder)
    // Copies the designer-visible state of a component; null when the class cannot be copied.
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    // The class's own RemapReferences, called on each component of a finished copy before any of its
    // hooks run: points references that lead into the copied tree at the copy's own objects. Null:
    // references keep their targets (apart from the reflected fields, see Engine::SetCopyRemap).
    void (*remap)(Component& copy, const CopyMap& map) = nullptr;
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

// Made once per class on first use, from the class alone, and never changed after: Engines on any
// thread share it.
template <class T>
const ComponentType& ComponentTypeOf();

}  // namespace sorvi::runtime
