/*
 * Lets a component class or record type describe itself to the Registry through chained calls.
 * Registry::Class finds or creates the ClassInfo, and the ClassBuilder it returns fills it with
 * fields, class-wide fields, methods and a click handler. Member pointers are wrapped in functions
 * that take a plain Component or void pointer, so callers need not know the C++ type. Argument
 * types are worked out at compile time, so an unsupported signature does not build.
 */
#pragma once
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/reflect/Registry.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/ComponentTypeOf.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace sorvi::reflect {

namespace detail {
// References and const are stripped first, so const std::string& counts as String. The match is
// otherwise exact: a double or uint32_t parameter reaches the static_assert and does not compile.
template <class A>
constexpr ArgType ArgTypeOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgType::Bool;
    } else if constexpr (std::is_same_v<D, int32_t>) {
        return ArgType::Int;
    } else if constexpr (std::is_same_v<D, float>) {
        return ArgType::Float;
    } else {
        static_assert(std::is_same_v<D, std::string>,
                      "a designer-callable method takes bool, int, float or string");
        return ArgType::String;
    }
}

// Handles void separately, because None is a valid result but not a valid parameter type.
template <class R>
constexpr ArgType ResultTypeOf() {
    if constexpr (std::is_void_v<R>) {
        return ArgType::None;
    } else {
        return ArgTypeOf<R>();
    }
}

// Calls `fn` with the arguments unpacked to the method's parameter types; the result as an Arg.
template <class R, class... A, class Fn, size_t... I>
Arg CallWith(Fn&& fn, std::span<const Arg> args, std::index_sequence<I...>) {
    // The pack pairs args[0] with the first parameter type, args[1] with the second, and so on.
    // The span's length is not checked, so the caller must pass at least one Arg per parameter.
    // std::get does no conversion: an Int given for a float parameter throws.
    if constexpr (std::is_void_v<R>) {
        fn(std::get<std::remove_cvref_t<A>>(args[I])...);
        return Arg{};
    } else {
        using D = std::remove_cvref_t<R>;
        // The cast to the bare type picks the matching alternative of Arg and copies a result that
        // was returned by reference.
        return Arg(static_cast<D>(fn(std::get<std::remove_cvref_t<A>>(args[I])...)));
    }
}
// Whether M is a reference to a component class (Ref<Manager>).
template <class M>
struct IsComponentRef : std::false_type {};
// Matches a Ref to Component itself or to a class derived from it. A Ref to a GameObject stays
// false.
template <class U>
struct IsComponentRef<runtime::Ref<U>> : std::bool_constant<std::is_base_of_v<runtime::Component, U>> {};

}  // namespace detail

// Declares the fields and methods of component class T (see Registry::Class).
template <class T>
class ClassBuilder {
public:
    ClassBuilder(Registry& registry, ClassInfo& info) : mRegistry(registry), mInfo(info) {}

    // A designer field; its kind follows from the member's type.
    template <class M, class C>
    ClassBuilder& Field(std::string name, M C::*member) {
        // C may be a base of T, so members inherited from a base class can be declared too.
        static_assert(std::is_base_of_v<C, T>);
        if (mInfo.FindField(name) != nullptr) {
            Registry::Fail(mInfo.name + "." + name + " is declared twice");
        }
        const FieldKind& kind = mRegistry.KindOf<M>();
        if (kind.HasReferences()) {
            mInfo.NoteReferences();
        }
        // The stored function turns a component into the address of its member. The static_cast is
        // unchecked, so it must be given a component that really is a T.
        mInfo.fields.push_back({std::move(name), &kind, [member](runtime::Component& c) -> void* {
                                    return &(static_cast<T&>(c).*member);
                                }});
        return *this;
    }

    // A class-wide field, read by `expect static` and `print static`.
    template <class M>
    ClassBuilder& Static(std::string name, runtime::ClassField<M>* field) {
        // The field is kept by pointer and must outlive the registry entry. Its value is looked up
        // per engine on each call, so nothing is cached across engines.
        StaticFieldInfo info{std::move(name),
                             &mRegistry.KindOf<M>(),
                             [field](runtime::Engine& engine) -> void* { return &field->ValueIn(engine); },
                             {},
                             field};
        // Filled in for component references alone. An empty componentIn is how a binding to a
        // published manager recognises a class that has none.
        if constexpr (detail::IsComponentRef<M>::value) {
            info.componentIn = [field](runtime::Engine& engine) -> runtime::Component* {
                return field->ValueIn(engine).Get();
            };
        }
        mInfo.statics.push_back(std::move(info));
        return *this;
    }

    // A public method taking bool, int, float or string arguments (any number) and giving back nothing
    // or one of those. Event bindings reach those of no or one argument; scenarios reach every one.
    template <class C, class R, class... A>
    ClassBuilder& Method(std::string name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        AddMethod(std::move(name), {detail::ArgTypeOf<A>()...}, detail::ResultTypeOf<R>(),
                  [method](runtime::Component& c, std::span<const Arg> args) {
                      // The scope is opened before the call and closes after the result has been
                      // turned into an Arg, so the method runs entirely with its component's
                      // engine in scope.
                      runtime::Engine::Scope scope(c.GetEngine());
                      return detail::CallWith<R, A...>(
                          [&](auto&&... a) -> R { return (static_cast<T&>(c).*method)(a...); }, args,
                          std::index_sequence_for<A...>{});
                  });
        return *this;
    }
    // The same for const methods, whose pointers have a different type and do not match the
    // overload above.
    template <class C, class R, class... A>
    ClassBuilder& Method(std::string name, R (C::*method)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        AddMethod(std::move(name), {detail::ArgTypeOf<A>()...}, detail::ResultTypeOf<R>(),
                  [method](runtime::Component& c, std::span<const Arg> args) {
                      runtime::Engine::Scope scope(c.GetEngine());
                      return detail::CallWith<R, A...>(
                          [&](auto&&... a) -> R { return (static_cast<const T&>(c).*method)(a...); }, args,
                          std::index_sequence_for<A...>{});
                  });
        return *this;
    }

    // Makes the class pressable by `press PATH`: `click` returns whether the press was taken.
    ClassBuilder& Clickable(std::function<bool(T&)> click) {
        // There is one handler per class, so a second call replaces the first.
        mInfo.click = [click = std::move(click)](runtime::Component& c) {
            runtime::Engine::Scope scope(c.GetEngine());
            return click(static_cast<T&>(c));
        };
        return *this;
    }

private:
    void AddMethod(std::string name, std::vector<ArgType> params, ArgType result,
                   std::function<Arg(runtime::Component&, std::span<const Arg>)> call) {
        // Names must be unique within the class, so two C++ overloads need two different names.
        if (mInfo.FindMethod(name) != nullptr) {
            Registry::Fail(mInfo.name + "." + name + " is declared twice");
        }
        mInfo.methods.push_back({std::move(name), std::move(params), result, std::move(call)});
    }

    Registry& mRegistry;
    ClassInfo& mInfo;
};

// Declares the members of record type R (see Registry::Record).
template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(Registry& registry, RecordKind<R>& kind) : mRegistry(registry), mKind(kind) {}

    template <class M>
    RecordBuilder& Field(std::string name, M R::*member) {
        // The member's kind is looked up now, so a record used as a member must itself be declared
        // before this call.
        mKind.AddMember({std::move(name), &mRegistry.KindOf<M>(),
                         [member](void* record) -> void* { return &(static_cast<R*>(record)->*member); }});
        return *this;
    }

private:
    Registry& mRegistry;
    RecordKind<R>& mKind;
};

template <class T>
ClassBuilder<T> Registry::Class() {
    static_assert(std::is_base_of_v<runtime::Component, T>);
    static_assert(
        requires { T::kClassName; }, "a reflected class declares kClassName");
    const runtime::ComponentType& type = runtime::ComponentTypeOf<T>();
    // Calling Class again for the same T returns a builder for the same ClassInfo, so declarations
    // can be added in several steps; fields and methods are still checked against the earlier
    // ones.
    ClassInfo* info = mClassesByType.count(&type) != 0 ? mClassesByType[&type] : nullptr;
    if (info == nullptr) {
        info = &AddClass(type.name, &type);
        // A class without a default constructor can still be described, but its `make` stays
        // unset.
        if constexpr (std::is_default_constructible_v<T>) {
            info->make = [] { return std::unique_ptr<runtime::Component>(std::make_unique<T>()); };
        }
    }
    return ClassBuilder<T>(*this, *info);
}

template <class R>
RecordBuilder<R> Registry::Record(std::string name) {
    auto kind = std::make_unique<RecordKind<R>>(std::move(name));
    // The reference is taken before the pointer is moved away. Moving a unique_ptr does not move
    // the object, so the builder can go on adding members after the registry owns the kind.
    RecordKind<R>& ref = *kind;
    AddKind<R>(std::move(kind));
    return RecordBuilder<R>(*this, ref);
}

}  // namespace sorvi::reflect
