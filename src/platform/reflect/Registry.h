#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/CompositeKinds.h"
#include "platform/reflect/FieldKind.h"
#include "platform/reflect/Node.h"
#include "platform/reflect/Problems.h"
#include "platform/runtime/Engine.h"

namespace sorvi::reflect {

template <class T>
class ClassBuilder;
template <class R>
class RecordBuilder;

// One kind of asset file ("gradient", "curve", "clips"): its C++ type and how its data is read.
struct AssetKindInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    // Reads the file's "data" member; reports problems through the context; null when it failed.
    std::function<std::shared_ptr<void>(const Node& data, ReadContext& ctx)> load;
};

// One kind of data file that the build list names under its own key ("items" names one file, "quests"
// a list of them): how a parsed file is read, and how what was read goes into the engine once the
// whole content is sound. Adding a table kind is one DataFileKind call in its package's registration.
struct DataFileKindInfo {
    std::string key;    // the build list's key
    bool many = false;  // the key holds an array of file names, not one name
    // Reads a parsed file named `file` in messages; null after adding its problems.
    std::function<std::shared_ptr<void>(const Node& root, const std::string& file, Problems& problems)> read;
    std::function<void(runtime::Engine& engine, const std::shared_ptr<void>& data, const std::string& file)>
        install;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsWeighted : std::false_type {};
template <class E>
struct IsWeighted<std::pair<E, int32_t>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<runtime::Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
}  // namespace detail

// The reflection tables of one Engine: component classes by name, field kinds by C++ type (and by
// name), asset kinds. Packages add their classes and kinds at start-up, before content loads:
//   registry.Class<Bell>().Field("Interval", &Bell::Interval).Method("Ring", &Bell::Ring);
//   registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}});
//   registry.AssetKind<Gradient>("gradient", ReadGradient);
// Declaring something twice, or a field of a type no kind is known for, is a programming error and
// throws std::logic_error at registration.
class Registry final : public runtime::Service {
public:
    explicit Registry(runtime::Engine& engine);

    runtime::Engine& GetEngine() const { return mEngine; }

    // --- Component classes ---------------------------------------------------------------------------
    // Declares (or extends) the class T under T::kClassName. Also points the runtime's copy of T at the
    // reflection tables, so that copies of T remap their references.
    template <class T>
    ClassBuilder<T> Class();
    const ClassInfo* FindClass(std::string_view name) const;
    const ClassInfo* FindClass(const runtime::ComponentType& type) const;
    std::vector<std::string> ClassNames() const;

    // --- Field kinds ---------------------------------------------------------------------------------
    // Adds the kind for C++ type T (a package's own value type).
    template <class T>
    const FieldKind& AddKind(std::unique_ptr<FieldKind> kind);
    // The kind for C++ type T: a registered one, or one made from T's shape (std::vector, std::array,
    // std::pair<E, int32_t> weighted entries, runtime::Ref to a component, std::shared_ptr to an asset).
    template <class T>
    const FieldKind& KindOf();
    const FieldKind* FindKind(std::type_index type) const;
    // Registered kinds by their name (enumerations, records, kinds added by packages).
    const FieldKind* FindKind(std::string_view name) const;
    // An enumeration written by value name; the easing and loop kinds of the tween package are these.
    template <class E>
    const FieldKind& Enum(std::string name, std::vector<std::pair<std::string, E>> values);
    // A plain struct written as an object of its fields.
    template <class R>
    RecordBuilder<R> Record(std::string name);

    // --- Asset kinds ---------------------------------------------------------------------------------
    template <class T>
    void AssetKind(std::string name,
                   std::function<std::shared_ptr<T>(const Node& data, ReadContext& ctx)> load);
    const AssetKindInfo* FindAssetKind(std::string_view name) const;
    const AssetKindInfo* FindAssetKind(std::type_index type) const;
    std::vector<std::string> AssetKindNames() const;

    // --- Data file kinds (named by the build list) -----------------------------------------------------
    template <class T>
    void DataFileKind(
        std::string key, bool many,
        std::function<std::shared_ptr<T>(const Node& root, const std::string& file, Problems&)> read,
        std::function<void(runtime::Engine&, std::shared_ptr<T> data, const std::string& file)> install);
    const DataFileKindInfo* FindDataFileKind(std::string_view key) const;
    const std::vector<DataFileKindInfo>& DataFileKinds() const { return mDataFileKinds; }

private:
    template <class T>
    friend class ClassBuilder;
    ClassInfo& AddClass(std::string name, const runtime::ComponentType* type);
    const FieldKind& StoreKind(std::type_index type, std::unique_ptr<FieldKind> kind);
    [[noreturn]] static void Fail(const std::string& what);

    runtime::Engine& mEngine;
    std::vector<std::unique_ptr<ClassInfo>> mClasses;
    std::map<std::string, ClassInfo*, std::less<>> mClassesByName;
    std::map<const runtime::ComponentType*, ClassInfo*> mClassesByType;
    std::map<std::type_index, std::unique_ptr<FieldKind>> mKinds;
    std::map<std::string, const FieldKind*, std::less<>> mKindsByName;
    std::vector<AssetKindInfo> mAssetKinds;
    std::vector<DataFileKindInfo> mDataFileKinds;
};

template <class T>
const FieldKind& Registry::AddKind(std::unique_ptr<FieldKind> kind) {
    static_assert(std::is_copy_assignable_v<T>, "a field's value is copied by assignment");
    kind->mCopy = [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    return StoreKind(std::type_index(typeid(T)), std::move(kind));
}

template <class T>
const FieldKind& Registry::KindOf() {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "std::vector<bool> has no addressable elements");
    if (const FieldKind* kind = FindKind(std::type_index(typeid(T)))) {
        return *kind;
    }
    if constexpr (detail::IsVector<T>::value) {
        const FieldKind& element = KindOf<typename T::value_type>();
        return AddKind<T>(std::make_unique<ListKind<typename T::value_type>>(element));
    } else if constexpr (detail::IsArray<T>::value) {
        const FieldKind& element = KindOf<typename T::value_type>();
        return AddKind<T>(std::make_unique<ArrayKind<typename T::value_type, std::tuple_size_v<T>>>(element));
    } else if constexpr (detail::IsWeighted<T>::value) {
        const FieldKind& element = KindOf<typename T::first_type>();
        return AddKind<T>(std::make_unique<WeightedKind<typename T::first_type>>(element));
    } else if constexpr (detail::IsRef<T>::value && !std::is_same_v<T, runtime::Ref<runtime::GameObject>>) {
        using Target = typename detail::IsRef<T>::Target;
        static_assert(std::is_base_of_v<runtime::Component, Target>,
                      "a Ref field holds a GameObject or a component");
        return AddKind<T>(std::make_unique<ComponentRefKind<Target>>(runtime::detail::ClassNameOf<Target>()));
    } else if constexpr (detail::IsShared<T>::value) {
        using Target = typename detail::IsShared<T>::Target;
        const AssetKindInfo* asset = FindAssetKind(std::type_index(typeid(Target)));
        if (asset == nullptr) {
            Fail("no asset kind is registered for " + runtime::detail::DemangledName(typeid(Target).name()));
        }
        return AddKind<T>(std::make_unique<AssetRefKind<Target>>(asset->name));
    } else {
        Fail("no field kind is registered for " + runtime::detail::DemangledName(typeid(T).name()) +
             "; register one with AddKind, Enum or Record");
    }
}

template <class E>
const FieldKind& Registry::Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
    static_assert(std::is_enum_v<E>);
    return AddKind<E>(std::make_unique<EnumKind<E>>(std::move(name), std::move(values)));
}

template <class T>
void Registry::AssetKind(std::string name,
                         std::function<std::shared_ptr<T>(const Node&, ReadContext&)> load) {
    if (FindAssetKind(name) != nullptr || FindAssetKind(std::type_index(typeid(T))) != nullptr) {
        Fail("asset kind '" + name + "' is registered twice");
    }
    AssetKindInfo info;
    info.name = std::move(name);
    info.type = std::type_index(typeid(T));
    info.load = [load = std::move(load)](const Node& data, ReadContext& ctx) -> std::shared_ptr<void> {
        return load(data, ctx);
    };
    mAssetKinds.push_back(std::move(info));
}

template <class T>
void Registry::DataFileKind(
    std::string key, bool many,
    std::function<std::shared_ptr<T>(const Node& root, const std::string& file, Problems&)> read,
    std::function<void(runtime::Engine&, std::shared_ptr<T> data, const std::string& file)> install) {
    using Stored = std::remove_const_t<T>;
    if (FindDataFileKind(key) != nullptr || key == "scenes" || key == "start") {
        Fail("data file kind '" + key + "' is registered twice");
    }
    DataFileKindInfo info;
    info.key = std::move(key);
    info.many = many;
    info.read = [read = std::move(read)](const Node& root, const std::string& file,
                                         Problems& problems) -> std::shared_ptr<void> {
        return std::const_pointer_cast<Stored>(read(root, file, problems));
    };
    info.install = [install = std::move(install)](runtime::Engine& engine, const std::shared_ptr<void>& data,
                                                  const std::string& file) {
        install(engine, std::static_pointer_cast<Stored>(data), file);
    };
    mDataFileKinds.push_back(std::move(info));
}

}  // namespace sorvi::reflect

#include "platform/reflect/ClassBuilder.h"
