/*
 * Derives the runtime's description of a component class from the class itself: its name, its hook
 * mask, its order, and how to copy and remap it. Optional abilities are detected at compile time
 * and leave a null function pointer when the class lacks them.
 */
#pragma once
#include <memory>
#include <type_traits>

#include "platform/runtime/Component.h"
#include "platform/runtime/ComponentType.h"

namespace sorvi::runtime {

// A pointer to a member function carries the class that declares it. If T or a base between T and
// Component overrides Update, &T::Update is no longer a `void (Component::*)()` and the bit is
// set; an inherited Component::Update leaves it clear.
template <class T>
uint32_t HookMaskOf() {
    static_assert(std::is_base_of_v<Component, T>);
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        mask |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        mask |= kHookLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        mask |= kHookFixedUpdate;
    }
    using TriggerHook = void (Component::*)(physics::Collider&);
    using CollisionHook = void (Component::*)(const physics::Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) {
        mask |= kHookTriggerEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) {
        mask |= kHookTriggerStay;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) {
        mask |= kHookTriggerExit;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook>) {
        mask |= kHookCollisionEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>) {
        mask |= kHookCollisionStay;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>) {
        mask |= kHookCollisionExit;
    }
    return mask;
}

template <class T>
const ComponentType& ComponentTypeOf() {
    // A function-local static is initialised once even when several threads arrive together, so no
    // lock is needed here.
    static const ComponentType type = [] {
        ComponentType t;
        t.name = detail::ClassNameOf<T>();
        t.hooks = HookMaskOf<T>();
        t.executionOrder = detail::ExecutionOrderOf<T>();
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                // The cast is unchecked: the argument must really be a T. A class derived from T
                // needs its own ComponentType, or the copy would be sliced to T.
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        if constexpr (requires(T & c, const CopyMap& m) { c.RemapReferences(m); }) {
            t.remap = [](Component& c, const CopyMap& m) { static_cast<T&>(c).RemapReferences(m); };
        }
        return t;
    }();
    return type;
}

}  // namespace sorvi::runtime
