#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/reflect/Registry.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/ComponentTypeOf.h"
#include "platform/runtime/Transform.h"

namespace sorvi::reflect {

namespace detail {
// The runtime's copy hook for reflected classes: remaps reference fields, then the class's own
// RemapReferences when it has one.
template <class T>
void RemapThunk(runtime::Component& copy, const runtime::CopyMap& map) {
    Registry& registry = copy.GetEngine().GetService<Registry>();
    if (const ClassInfo* info = registry.FindClass(copy.GetType())) {
        info->Remap(copy, map);
    }
    if constexpr (requires(T & c, const runtime::CopyMap& m) { c.RemapReferences(m); }) {
        static_cast<T&>(copy).RemapReferences(map);
    }
}

// The runtime's copy of a reflected class: through the registered fields of the original's Engine
// (ClassInfo::Copy). A class that Engine has not registered, or one it cannot make, is copied by its
// C++ copy constructor, or not at all.
template <class T>
std::unique_ptr<runtime::Component> CopyThunk(const runtime::Component& original) {
    if constexpr (std::is_default_constructible_v<T>) {
        Registry& registry = original.GetEngine().GetService<Registry>();
        if (const ClassInfo* info = registry.FindClass(original.GetType())) {
            return info->Copy(original);
        }
    }
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}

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
}  // namespace detail

// Declares the fields and methods of component class T (see Registry::Class).
template <class T>
class ClassBuilder {
public:
    ClassBuilder(Registry& registry, ClassInfo& info) : mRegistry(registry), mInfo(info) {}

    // A designer field; its kind follows from the member's type.
    template <class M, class C>
    ClassBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        if (mInfo.FindField(name) != nullptr) {
            Registry::Fail(mInfo.name + "." + name + " is declared twice");
        }
        const FieldKind& kind = mRegistry.KindOf<M>();
        if (kind.HasReferences()) {
            mInfo.NoteReferences();
        }
        mInfo.fields.push_back({std::move(name), &kind, [member](runtime::Component& c) -> void* {
                                    return &(static_cast<T&>(c).*member);
                                }});
        return *this;
    }

    // A class-wide field, read by `expect static` and `print static`.
    template <class M>
    ClassBuilder& Static(std::string name, runtime::ClassField<M>* field) {
        mInfo.statics.push_back({std::move(name), &mRegistry.KindOf<M>(), &field->Value()});
        return *this;
    }

    // A public method without result, taking nothing or one bool, int, float or string.
    template <class C>
    ClassBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        AddMethod(std::move(name), ArgType::None,
                  [method](runtime::Component& c, const Arg&) { (static_cast<T&>(c).*method)(); });
        return *this;
    }
    template <class C, class A>
    ClassBuilder& Method(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using D = std::remove_cvref_t<A>;
        AddMethod(std::move(name), detail::ArgTypeOf<A>(), [method](runtime::Component& c, const Arg& arg) {
            (static_cast<T&>(c).*method)(std::get<D>(arg));
        });
        return *this;
    }

    // Makes the class pressable by `press PATH`: `click` returns whether the press was taken.
    ClassBuilder& Clickable(std::function<bool(T&)> click) {
        mInfo.click = [click = std::move(click)](runtime::Component& c) { return click(static_cast<T&>(c)); };
        return *this;
    }

private:
    void AddMethod(std::string name, ArgType arg,
                   std::function<void(runtime::Component&, const Arg&)> invoke) {
        if (mInfo.FindMethod(name) != nullptr) {
            Registry::Fail(mInfo.name + "." + name + " is declared twice");
        }
        mInfo.methods.push_back({std::move(name), arg, std::move(invoke)});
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
    runtime::ComponentType& type = runtime::EditComponentType<T>();
    type.name = std::string(T::kClassName);
    // Every object has its own transform, made with it: a transform is never copied as a component.
    if constexpr (!std::is_same_v<T, runtime::Transform>) {
        type.clone = &detail::CopyThunk<T>;
    }
    type.remap = &detail::RemapThunk<T>;
    ClassInfo* info = mClassesByType.count(&type) != 0 ? mClassesByType[&type] : nullptr;
    if (info == nullptr) {
        info = &AddClass(type.name, &type);
        if constexpr (std::is_default_constructible_v<T>) {
            info->make = [] { return std::unique_ptr<runtime::Component>(std::make_unique<T>()); };
        }
    }
    return ClassBuilder<T>(*this, *info);
}

template <class R>
RecordBuilder<R> Registry::Record(std::string name) {
    auto kind = std::make_unique<RecordKind<R>>(std::move(name));
    RecordKind<R>& ref = *kind;
    AddKind<R>(std::move(kind));
    return RecordBuilder<R>(*this, ref);
}

}  // namespace sorvi::reflect
