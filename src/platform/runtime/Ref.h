#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Object.h"

namespace sorvi::runtime {

// A handle to a game object or component that reads as none once its target has been destroyed.
// Hold these instead of raw pointers wherever a reference may outlive its target (fields, captures,
// class-wide `instance` fields). Copying costs one non-atomic increment.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    Ref(const Ref& other) : mBlock(other.mBlock), mPtr(other.mPtr) { detail::Retain(mBlock); }
    Ref(Ref&& other) noexcept
        : mBlock(std::exchange(other.mBlock, nullptr)), mPtr(std::exchange(other.mPtr, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }
    ~Ref() { detail::Release(mBlock); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            detail::Retain(other.mBlock);
            detail::Release(mBlock);
            mBlock = other.mBlock;
            mPtr = other.mPtr;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            detail::Release(mBlock);
            mBlock = std::exchange(other.mBlock, nullptr);
            mPtr = std::exchange(other.mPtr, nullptr);
        }
        return *this;
    }

    // The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return (mBlock != nullptr && mBlock->alive) ? mPtr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Dereferencing a handle that reads as none is a programmer error (see Assert.h): check first.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* target = Get();
        SORVI_ASSERT(target != nullptr, "a Ref that reads as none was dereferenced");
        return target;
    }
    void Reset(T* target) {
        detail::ControlBlock* block =
            target != nullptr ? static_cast<const Object*>(target)->GetControlBlock() : nullptr;
        detail::Retain(block);
        detail::Release(mBlock);
        mBlock = block;
        mPtr = target;
    }

    detail::ControlBlock* mBlock = nullptr;
    T* mPtr = nullptr;
};

}  // namespace sorvi::runtime
