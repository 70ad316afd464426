#pragma once
#include <utility>

namespace sorvi::runtime {

// Class-wide (static) fields of game classes outlive scenes but not the program. Each one registers
// here so that a test, or a simulated program restart, puts every field back to its program-start
// value with one call. The registry is filled during static initialisation and never changes after.
class ClassFieldRegistry {
public:
    using ResetFn = void (*)(void* field);
    static void Register(ResetFn reset, void* field);
    // Puts every registered class-wide field back to its program-start value.
    static void ResetAll();
};

// A class-wide field: `static inline ClassField<int> IDScene{2};`.
template <class T>
class ClassField {
public:
    ClassField() : ClassField(T{}) {}
    ClassField(T initial) : mInitial(initial), mValue(std::move(initial)) {
        ClassFieldRegistry::Register([](void* self) { auto* f = static_cast<ClassField*>(self); f->mValue = f->mInitial; }, this);
    }
    ClassField(const ClassField&) = delete;
    ClassField& operator=(const ClassField&) = delete;

    ClassField& operator=(T value) {
        mValue = std::move(value);
        return *this;
    }
    operator const T&() const { return mValue; }
    T& Value() { return mValue; }
    const T& Value() const { return mValue; }
    // Chains to the value's own operator-> for handles: `instance->Method()`.
    T& operator->() { return mValue; }
    const T& operator->() const { return mValue; }
    explicit operator bool() const
        requires requires(const T& v) { static_cast<bool>(v); }
    {
        return static_cast<bool>(mValue);
    }

private:
    T mInitial;
    T mValue;
};

}  // namespace sorvi::runtime
