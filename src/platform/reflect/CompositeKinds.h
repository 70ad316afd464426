/*
 * Reads, prints and remaps field values whose C++ type is built from other types, working on
 * untyped `void*` values that each kind casts back to its own type. Container kinds hand every
 * element to an inner kind, so nested types unwind by recursion. Beside the value pointer travels
 * a Locator, a recipe for finding the same value again from its component; it is extended level by
 * level where the inner kind holds references and left empty elsewhere. Remap follows the same
 * nesting to redirect references after a copy.
 */
#pragma once
// Field kinds made per C++ type on demand: lists, fixed arrays, weighted entries, component and asset
// references, enumerations and plain records.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/FieldKind.h"
#include "platform/reflect/ReadContext.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NearestName.h"
#include "platform/runtime/Ref.h"

namespace sorvi::reflect {

namespace detail {
// A locator for element `index` of the std::vector (or std::array) found by `where`.
template <class Container>
Locator ElementLocator(const Locator& where, size_t index) {
    // `where` is captured by value and run again on each call, so the element is looked up afresh
    // in whatever component is passed. A stored element pointer would fit one component and one
    // vector buffer only.
    return [where, index](runtime::Component& c) -> void* {
        return &(*static_cast<Container*>(where(c)))[index];
    };
}
}  // namespace detail

// std::vector<E>: a JSON array of E.
template <class E>
class ListKind final : public FieldKind {
public:
    // The element kind is held by reference, so it must outlive this kind.
    explicit ListKind(const FieldKind& element) : FieldKind("list of " + element.Name()), mElement(element) {}

    void Read(const Node& node, void* value, ReadContext& ctx, const Locator& where) const override {
        auto& list = *static_cast<std::vector<E>*>(value);
        if (!node.IsArray()) {
            ctx.Error(node, "expected an array (" + Name() + "), found " + node.TypeName());
            return;
        }
        // Enter and Leave must pair up: a refused Enter returns without Leave, and past this point
        // there is no early return.
        if (!ctx.Enter(node)) {
            return;
        }
        // Sizing the list once up front keeps `&list[i]` valid through the loop. Old contents are
        // dropped, and an element that fails to read stays as `E{}` unless its kind wrote
        // something.
        list.assign(node.Size(), E{});
        for (size_t i = 0; i < node.Size(); ++i) {
            // The locator is needed just for references, which may be filled in after reading;
            // other elements are spared the cost of building one.
            const Locator at =
                mElement.HasReferences() ? detail::ElementLocator<std::vector<E>>(where, i) : Locator{};
            mElement.Read(node.At(i), &list[i], ctx, at);
        }
        ctx.Leave();
    }
    Value Get(const void* value) const override {
        std::vector<Value> items;
        for (const E& e : *static_cast<const std::vector<E>*>(value)) {
            items.push_back(mElement.Get(&e));
        }
        return Value::List(std::move(items));
    }
    bool HasReferences() const override { return mElement.HasReferences(); }
    // Redirects references in place, element by element; the list keeps its size and order.
    void Remap(void* value, const runtime::CopyMap& map) const override {
        for (E& e : *static_cast<std::vector<E>*>(value)) {
            mElement.Remap(&e, map);
        }
    }

private:
    const FieldKind& mElement;
};

// std::array<E, N>: a JSON array of exactly N elements.
template <class E, size_t N>
class ArrayKind final : public FieldKind {
public:
    explicit ArrayKind(const FieldKind& element)
        : FieldKind("array of " + std::to_string(N) + " " + element.Name()), mElement(element) {}

    void Read(const Node& node, void* value, ReadContext& ctx, const Locator& where) const override {
        auto& array = *static_cast<std::array<E, N>*>(value);
        // The size must match exactly because the C++ array cannot shrink or grow. With N = 3, a
        // JSON array of two gives "expected an array of 3 elements (...), found 2 elements" and
        // leaves the field untouched.
        if (!node.IsArray() || node.Size() != N) {
            ctx.Error(node,
                      "expected an array of " + std::to_string(N) + " elements (" + mElement.Name() +
                          "), found " +
                          (node.IsArray() ? std::to_string(node.Size()) + " elements" : node.TypeName()));
            return;
        }
        if (!ctx.Enter(node)) {
            return;
        }
        // Nothing is reset first, unlike in a list: an element whose kind reports an error without
        // writing keeps the value it had.
        for (size_t i = 0; i < N; ++i) {
            const Locator at =
                mElement.HasReferences() ? detail::ElementLocator<std::array<E, N>>(where, i) : Locator{};
            mElement.Read(node.At(i), &array[i], ctx, at);
        }
        ctx.Leave();
    }
    Value Get(const void* value) const override {
        std::vector<Value> items;
        for (const E& e : *static_cast<const std::array<E, N>*>(value)) {
            items.push_back(mElement.Get(&e));
        }
        return Value::List(std::move(items));
    }
    // Answers for the element kind, so a container of containers of references also reports true
    // and gets its locators built.
    bool HasReferences() const override { return mElement.HasReferences(); }
    void Remap(void* value, const runtime::CopyMap& map) const override {
        for (E& e : *static_cast<std::array<E, N>*>(value)) {
            mElement.Remap(&e, map);
        }
    }

private:
    const FieldKind& mElement;
};

// std::pair<E, int32_t>, one entry of a weighted list: {"value": E, "weight": integer >= 0}.
template <class E>
class WeightedKind final : public FieldKind {
public:
    explicit WeightedKind(const FieldKind& element)
        : FieldKind("weighted " + element.Name()), mElement(element) {}

    void Read(const Node& node, void* value, ReadContext& ctx, const Locator& where) const override {
        auto& entry = *static_cast<std::pair<E, int32_t>*>(value);
        if (!node.IsObject()) {
            ctx.Error(node,
                      "expected an object {\"value\": ..., \"weight\": integer}, found " + node.TypeName());
            return;
        }
        // Members may come in either order, so both are ticked off during the walk and checked for
        // absence afterwards.
        bool sawValue = false;
        bool sawWeight = false;
        node.ForEachMember([&](const std::string& key, const Node& child) {
            if (key == "value") {
                sawValue = true;
                Locator at;
                if (mElement.HasReferences()) {
                    // Extends the entry's locator by one step to the first half of the pair, where
                    // the element lives; the weight holds no reference and needs none.
                    at = [where](runtime::Component& c) -> void* {
                        return &static_cast<std::pair<E, int32_t>*>(where(c))->first;
                    };
                }
                mElement.Read(child, &entry.first, ctx, at);
            } else if (key == "weight") {
                sawWeight = true;
                const auto w = child.AsInt64();
                // The optional is tested before it is dereferenced in the range check below, so a
                // non-integer or a number AsInt64 gives no value for stops here.
                if (!child.IsInteger() || !w) {
                    ctx.Error(child, "expected an integer, found " + child.TypeName());
                } else if (*w < 0 || *w > INT32_MAX) {
                    ctx.Error(child, "a weight must be between 0 and 2147483647");
                } else {
                    entry.second = static_cast<int32_t>(*w);
                }
            } else {
                ctx.Error(child, "unknown key '" + key + "'; a weighted entry has \"value\" and \"weight\"");
            }
        });
        if (!sawValue) {
            ctx.Error(node, "missing \"value\"");
        }
        if (!sawWeight) {
            ctx.Error(node, "missing \"weight\"");
        }
    }
    Value Get(const void* value) const override {
        const auto& entry = *static_cast<const std::pair<E, int32_t>*>(value);
        // Printed as a two-item list without keys: an entry of weight 3 gives the value followed
        // by 3.
        return Value::List({mElement.Get(&entry.first), Value::Int(entry.second)});
    }
    bool HasReferences() const override { return mElement.HasReferences(); }
    void Remap(void* value, const runtime::CopyMap& map) const override {
        // Passes on the address of the pair's first half, since the element kind expects its own
        // type behind the `void*`.
        mElement.Remap(&static_cast<std::pair<E, int32_t>*>(value)->first, map);
    }

private:
    const FieldKind& mElement;
};

// Reads {"object": PATH, "component": CLASS} or {"template": FILE, "component": CLASS} (or null) into
// the component handle at `value`: a template's component is stored at once, a scene path becomes a
// fixup. Shared by every component-handle kind (BuiltinKinds.cpp).
void ReadComponentReference(const Node& node, void* value, ReadContext& ctx, const Locator& where,
                            const std::string& kindName, std::function<bool(const runtime::Component&)> fits,
                            std::function<void(void* slot, runtime::Object* target)> set);
// The path (or none) of a handle's target, for printing.
Value ReferenceValue(const runtime::Object* target);

// runtime::Ref<T> for a component class T.
template <class T>
class ComponentRefKind final : public FieldKind {
public:
    explicit ComponentRefKind(std::string targetName) : FieldKind("reference to " + targetName) {}

    void Read(const Node& node, void* value, ReadContext& ctx, const Locator& where) const override {
        *static_cast<runtime::Ref<T>*>(value) = nullptr;
        // The handle is cleared before this call, so a reference that is refused, or still waits
        // for its fixup, reads as null and not as the old target. The first callback tests whether
        // a component is a T; the second stores the target, giving null if it is not a T.
        ReadComponentReference(
            node, value, ctx, where, Name(),
            [](const runtime::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            [](void* slot, runtime::Object* target) {
                *static_cast<runtime::Ref<T>*>(slot) = dynamic_cast<T*>(target);
            });
    }
    Value Get(const void* value) const override {
        return ReferenceValue(static_cast<const runtime::Ref<T>*>(value)->Get());
    }
    // This is where the recursion through the container kinds ends: true here makes lists, records
    // and weighted entries around it build locators and visit it in Remap.
    bool HasReferences() const override { return true; }
    void Remap(void* value, const runtime::CopyMap& map) const override {
        auto& ref = *static_cast<runtime::Ref<T>*>(value);
        if (T* target = ref.Get()) {
            // The map knows just the copied objects. A target outside the copied tree is not
            // found, and the reference stays on the original target, shared by original and copy.
            if (runtime::Object* copy = map.Find(target)) {
                ref = dynamic_cast<T*>(copy);
            }
        }
    }
};

// std::shared_ptr<T> of an asset type registered with Registry::AssetKind: {"asset": FILE} or null.
template <class T>
class AssetRefKind final : public FieldKind {
public:
    explicit AssetRefKind(std::string assetKind) : FieldKind(assetKind + " asset") {}

    void Read(const Node& node, void* value, ReadContext& ctx, const Locator&) const override {
        auto& asset = *static_cast<std::shared_ptr<T>*>(value);
        // Cleared first, so both an explicit null and a malformed reference end with no asset.
        asset = nullptr;
        if (node.IsNull()) {
            return;
        }
        std::optional<Node> file = node.Find("asset");
        // The size test refuses extra keys beside "asset". Find has already run by now, so it must
        // cope with a node that is not an object.
        if (!node.IsObject() || node.Size() != 1 || !file || !file->IsString()) {
            ctx.Error(node, "expected an asset reference {\"asset\": \"assets/File.json\"} (" + Name() +
                                "), found " + node.TypeName());
            return;
        }
        // The cast from `shared_ptr<void>` is unchecked. It is right only because the type_index
        // passed along names the same T, so that an asset of another type can be refused before it
        // gets here; a null result stays null.
        asset =
            std::static_pointer_cast<T>(ctx.FindAsset(*file, file->AsString(), std::type_index(typeid(T))));
    }
    Value Get(const void* value) const override {
        // Prints the word "asset" for a set reference and an empty Value for none; the file name
        // is not kept in the pointer.
        return *static_cast<const std::shared_ptr<T>*>(value) ? Value::String("asset") : Value{};
    }
};

// An enumeration, written by value name.
template <class E>
class EnumKind final : public FieldKind {
public:
    EnumKind(std::string name, std::vector<std::pair<std::string, E>> values)
        : FieldKind(std::move(name)), mValues(std::move(values)) {}

    const std::vector<std::pair<std::string, E>>& Values() const { return mValues; }
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& entry : mValues) {
            names.push_back(entry.first);
        }
        return names;
    }

    void Read(const Node& node, void* value, ReadContext& ctx, const Locator&) const override {
        if (!node.IsString()) {
            ctx.Error(node, "expected a " + Name() + " name (a string), found " + node.TypeName());
            return;
        }
        // Names match exactly, case included, and the first match wins. On an unknown name the
        // field keeps its value and the error lists the names in declared order.
        for (const auto& [text, v] : mValues) {
            if (text == node.AsString()) {
                *static_cast<E*>(value) = v;
                return;
            }
        }
        std::string names;
        for (const auto& entry : mValues) {
            names += (names.empty() ? "" : ", ") + entry.first;
        }
        ctx.Error(node, "unknown " + Name() + " '" + node.AsString() + "'; expected one of: " + names);
    }
    Value Get(const void* value) const override {
        const E v = *static_cast<const E*>(value);
        // If two names share one value, the name listed first is printed.
        for (const auto& [text, e] : mValues) {
            if (e == v) {
                return Value::String(text);
            }
        }
        // A value outside the table, such as a combination of flags, is printed as its number.
        return Value::Int(static_cast<int64_t>(v));
    }

private:
    std::vector<std::pair<std::string, E>> mValues;
};

// What every record kind offers whatever its C++ type: its fields, in declared order (readers of
// other formats, such as animator state behaviours, read members one by one).
class RecordFields : public FieldKind {
public:
    struct Member {
        std::string name;
        const FieldKind* kind;
        std::function<void*(void*)> access;
    };

    using FieldKind::FieldKind;
    virtual const std::vector<Member>& Members() const = 0;
};

// A plain struct, written as a JSON object of its fields (fields left out keep their defaults).
template <class R>
class RecordKind final : public RecordFields {
public:
    explicit RecordKind(std::string name) : RecordFields(std::move(name)) {}

    void AddMember(Member member) {
        // The answer is taken when the member is added and not asked again. A nested record
        // therefore needs its own members before it is added here, or its references would be
        // missed by Read and Remap.
        mHasReferences = mHasReferences || member.kind->HasReferences();
        mMembers.push_back(std::move(member));
    }
    const std::vector<Member>& Members() const override { return mMembers; }

    void Read(const Node& node, void* value, ReadContext& ctx, const Locator& where) const override {
        if (!node.IsObject()) {
            ctx.Error(node, "expected an object (" + Name() + "), found " + node.TypeName());
            return;
        }
        if (!ctx.Enter(node)) {
            return;
        }
        // Driven by the keys in the JSON and not by the member list, which is why members left out
        // are not touched.
        node.ForEachMember([&](const std::string& key, const Node& child) {
            for (const Member& m : mMembers) {
                if (m.name == key) {
                    Locator at;
                    if (m.kind->HasReferences()) {
                        // Chains two steps: `where` finds the record in the component, `access`
                        // the member in the record. Both are copied into the lambda, so the
                        // locator does not depend on this call's locals.
                        at = [where, access = m.access](runtime::Component& c) { return access(where(c)); };
                    }
                    m.kind->Read(child, m.access(value), ctx, at);
                    // Leaves the lambda for this key only; the walk goes on with the next one.
                    return;
                }
            }
            // Reached when no member has this name. All members are offered so that the error can
            // suggest the nearest one, and the remaining keys are still read.
            runtime::NearestName nearest(key);
            for (const Member& m : mMembers) {
                nearest.Offer(m.name);
            }
            ctx.Error(child, "unknown field '" + key + "' of " + Name() + nearest.Hint());
        });
        ctx.Leave();
    }
    Value Get(const void* value) const override {
        std::vector<Value> items;
        for (const Member& m : mMembers) {
            // Accessors take a mutable pointer, hence the cast; the value is only read. The result
            // lists member values in declared order without their names.
            items.push_back(m.kind->Get(m.access(const_cast<void*>(value))));
        }
        return Value::List(std::move(items));
    }
    bool HasReferences() const override { return mHasReferences; }
    void Remap(void* value, const runtime::CopyMap& map) const override {
        for (const Member& m : mMembers) {
            if (m.kind->HasReferences()) {
                m.kind->Remap(m.access(value), map);
            }
        }
    }

private:
    std::vector<Member> mMembers;
    bool mHasReferences = false;
};

}  // namespace sorvi::reflect
