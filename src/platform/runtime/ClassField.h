#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/runtime/Fwd.h"

namespace sorvi::runtime {

// Class-wide (static) fields of game classes outlive scenes but not the program. Every field takes a
// slot here during static initialisation, and the table never changes after: the values live in each
// Engine (ClassFieldValues), made from the field's program-start value the first time that Engine
// uses the field. A new Engine (a test, a simulated program restart) so starts every field afresh,
// and Engines side by side, on one thread or many, never see each other's values.
class ClassFieldRegistry {
public:
    struct Slot {
        void* (*make)(const void* field);  // a new value, a copy of the field's program-start value
        void (*destroy)(void* value);
        const void* field;
    };
    // Only during static initialisation (before main, on one thread).
    static size_t Register(Slot slot);
    static const Slot& At(size_t index);
    // Every class-wide field of the program (a check that each is declared where it must be).
    static size_t Count();
};

// The values of every class-wide field, in one Engine.
class ClassFieldValues {
public:
    ClassFieldValues() = default;
    ~ClassFieldValues();
    ClassFieldValues(const ClassFieldValues&) = delete;
    ClassFieldValues& operator=(const ClassFieldValues&) = delete;

    void* Get(size_t slot) {
        if (slot < mValues.size() && mValues[slot] != nullptr) {
            return mValues[slot];
        }
        return Make(slot);
    }

private:
    void* Make(size_t slot);
    std::vector<void*> mValues;  // by slot; null until first used
};

namespace detail {
// The values of the current Engine of this thread (Engine::Current); throws std::logic_error when
// this thread has none.
ClassFieldValues& CurrentClassFields();
ClassFieldValues& ClassFieldsOf(Engine& engine);
}  // namespace detail

// A class-wide field: `static inline ClassField<int> IDScene{2};`, read and written like a static
// member. Its value is the current Engine's (Engine::Current: the one running the frame or hook).
template <class T>
class ClassField {
public:
    ClassField() : ClassField(T{}) {}
    ClassField(T initial)
        : mInitial(std::move(initial)), mSlot(ClassFieldRegistry::Register({&Make, &Destroy, this})) {}
    ClassField(const ClassField&) = delete;
    ClassField& operator=(const ClassField&) = delete;

    ClassField& operator=(T value) {
        Value() = std::move(value);
        return *this;
    }
    operator const T&() const { return Value(); }
    T& Value() const { return *static_cast<T*>(detail::CurrentClassFields().Get(mSlot)); }
    // The value in a given Engine, whichever is current.
    T& ValueIn(Engine& engine) const { return *static_cast<T*>(detail::ClassFieldsOf(engine).Get(mSlot)); }
    // Chains to the value's own operator-> for handles: `instance->Method()`.
    T& operator->() const { return Value(); }
    explicit operator bool() const requires requires(const T& v) { static_cast<bool>(v); }
    { return static_cast<bool>(Value()); }

private:
    static void* Make(const void* self) { return new T(static_cast<const ClassField*>(self)->mInitial); }
    static void Destroy(void* value) { delete static_cast<T*>(value); }

    const T mInitial;
    const size_t mSlot;
};

}  // namespace sorvi::runtime
