/*
 * Turns JSON nodes into typed field values, and field values back into Values for display or
 * comparison. Read checks the node, reports a mismatch through the ReadContext and returns, so one
 * bad field does not stop the reading of others. References to scene objects are not resolved
 * while reading: they are queued as fixups that carry a path, a way to find the slot again and a
 * setter. Kinds that hold references also implement Remap, which redirects them to the copies when
 * objects are duplicated. RegisterBuiltinKinds ties each kind to its C++ type.
 */
#include "platform/reflect/BuiltinKinds.h"

#include <cmath>
#include <limits>

#include "platform/reflect/BoundEvent.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/CompositeKinds.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/FloatRange.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NearestName.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"
#include "platform/runtime/Vector4.h"

namespace sorvi::reflect {

namespace {
using runtime::Component;
using runtime::GameObject;
using runtime::Object;
using runtime::Ref;

// The void pointers given to a kind must point to the exact C++ type it is registered for, since
// the casts are unchecked.
class BoolKind final : public FieldKind {
public:
    BoolKind() : FieldKind("bool") {}
    void Read(const Node& node, void* value, ReadContext& ctx, const Locator&) const override {
        if (!node.IsBool()) {
            ctx.Error(node, "expected a bool, found " + node.TypeName());
            return;
        }
        *static_cast<bool*>(value) = node.AsBool();
    }
    Value Get(const void* value) const override { return Value::Bool(*static_cast<const bool*>(value)); }
};

template <class I>
class IntegerKind final : public FieldKind {
public:
    explicit IntegerKind(std::string name) : FieldKind(std::move(name)) {}
    void Read(const Node& node, void* value, ReadContext& ctx, const Locator&) const override {
        if (!node.IsInteger()) {
            ctx.Error(node, "expected an integer, found " + node.TypeName());
            return;
        }
        const auto v = node.AsInt64();
        // The range is tested in 64 bits before narrowing, so nothing wraps. For uint32, -1 is
        // below 0 and 4294967296 is above 4294967295, so both are refused, while 4294967295 is
        // stored. An empty v means the number did not even fit in 64 bits.
        if (!v || *v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            *v > static_cast<int64_t>(std::numeric_limits<I>::max())) {
            ctx.Error(node, "the integer does not fit in " + Name() + " (" +
                                std::to_string(std::numeric_limits<I>::min()) + " to " +
                                std::to_string(std::numeric_limits<I>::max()) + ")");
            return;
        }
        *static_cast<I*>(value) = static_cast<I>(*v);
    }
    Value Get(const void* value) const override { return Value::Int(*static_cast<const I*>(value)); }
};

// Reads a finite number that fits in a float.
bool ReadFloat(const Node& node, float& out, ReadContext& ctx) {
    if (!node.IsNumber()) {
        ctx.Error(node, "expected a number, found " + node.TypeName());
        return false;
    }
    const std::optional<float> f = runtime::NarrowToFloat(node.AsDouble());
    // Narrowing can fail for a valid double: 1e39 is above the largest float, about 3.4e38, and is
    // refused instead of becoming infinity.
    if (!f) {
        ctx.Error(node, "the number does not fit in a float");
        return false;
    }
    // Written after both checks, so on failure the caller's value stays as it was. FloatKind and
    // FloatsKind rely on this and ignore the result.
    out = *f;
    return true;
}

class FloatKind final : public FieldKind {
public:
    FloatKind() : FieldKind("float") {}
    void Read(const Node& node, void* value, ReadContext& ctx, const Locator&) const override {
        ReadFloat(node, *static_cast<float*>(value), ctx);
    }
    Value Get(const void* value) const override { return Value::Float(*static_cast<const float*>(value)); }
};

class StringKind final : public FieldKind {
public:
    StringKind() : FieldKind("string") {}
    void Read(const Node& node, void* value, ReadContext& ctx, const Locator&) const override {
        if (!node.IsString()) {
            ctx.Error(node, "expected a string, found " + node.TypeName());
            return;
        }
        *static_cast<std::string*>(value) = node.AsString();
    }
    Value Get(const void* value) const override {
        return Value::String(*static_cast<const std::string*>(value));
    }
};

// A fixed number of floats written as a JSON array; `minimum` elements at least (Color may leave out alpha).
template <class T, size_t N>
class FloatsKind final : public FieldKind {
public:
    using Access = float& (*)(T&, size_t);
    // The accessor maps an index to an element, so T needs no array layout or index operator. It
    // is called with indices below N.
    FloatsKind(std::string name, size_t minimum, Access access)
        : FieldKind(std::move(name)), mMinimum(minimum), mAccess(access) {}
    void Read(const Node& node, void* value, ReadContext& ctx, const Locator&) const override {
        if (!node.IsArray() || node.Size() < mMinimum || node.Size() > N) {
            // Gives "2" for a Vector2 and "3 or 4" for a Color. The wording names just the two
            // ends, so it fits types whose minimum is N or N - 1.
            const std::string count =
                mMinimum == N ? std::to_string(N) : std::to_string(mMinimum) + " or " + std::to_string(N);
            ctx.Error(node,
                      "expected an array of " + count + " numbers (" + Name() + "), found " +
                          (node.IsArray() ? std::to_string(node.Size()) + " elements" : node.TypeName()));
            return;
        }
        T& target = *static_cast<T*>(value);
        // A bad element is reported and keeps its old value while the loop goes on, so one pass
        // reports all bad elements. Good elements are stored even when another one fails.
        for (size_t i = 0; i < node.Size(); ++i) {
            ReadFloat(node.At(i), mAccess(target, i), ctx);
        }
        // For the Color [1, 0, 0] this runs once, with i = 3, and sets alpha to 1. For the vectors
        // the minimum equals N, so it does not run.
        for (size_t i = node.Size(); i < N; ++i) {
            mAccess(target, i) = 1.0f;  // only a colour may leave out its last element: opaque
        }
    }
    Value Get(const void* value) const override {
        // The accessor takes a non-const T&, so it works on a copy rather than casting away const.
        T copy = *static_cast<const T*>(value);
        std::vector<Value> items;
        for (size_t i = 0; i < N; ++i) {
            items.push_back(Value::Float(mAccess(copy, i)));
        }
        return Value::List(std::move(items));
    }

private:
    size_t mMinimum;
    Access mAccess;
};

// Leaves out untouched when it returns false. An empty path is refused like a wrong type, because
// it names no object.
bool ReadPathText(const Node& node, ReadContext& ctx, std::string& out) {
    if (!node.IsString() || node.AsString().empty()) {
        ctx.Error(node, "expected an object path such as \"Canvas/Button\", found " + node.TypeName());
        return false;
    }
    out = node.AsString();
    return true;
}

// Keys of a reference object: checks that only `allowed` appear.
bool OnlyKeys(const Node& node, ReadContext& ctx, std::initializer_list<std::string_view> allowed) {
    bool ok = true;
    node.ForEachMember([&](const std::string& key, const Node& child) {
        for (std::string_view a : allowed) {
            if (key == a) {
                // Leaves the lambda for this member only; ForEachMember goes on, so each unknown
                // key gets its own error.
                return;
            }
        }
        std::string list;
        for (std::string_view a : allowed) {
            // Builds the quoted list for the message: the first name opens with a quote, later
            // ones with a comma, a space and a quote, as in "object", "template".
            list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
        }
        ctx.Error(child, "unknown key '" + key + "'; a reference has " + list);
        ok = false;
    });
    return ok;
}

// A reference to a GameObject, either in the scene by path or to the root of a template file. The
// template form is filled in during Read; the path form stays null until its fixup is applied.
class ObjectRefKind final : public FieldKind {
public:
    ObjectRefKind() : FieldKind("object reference") {}
    void Read(const Node& node, void* value, ReadContext& ctx, const Locator& where) const override {
        auto& ref = *static_cast<Ref<GameObject>*>(value);
        // Cleared first, so JSON null and every error path below leave an empty reference rather
        // than an old target.
        ref = nullptr;
        if (node.IsNull()) {
            return;
        }
        const auto object = node.Find("object");
        const auto tmpl = node.Find("template");
        // Equal has_value results mean both keys or neither are present; exactly one is required.
        if (!node.IsObject() || (object.has_value() == tmpl.has_value())) {
            ctx.Error(
                node,
                "expected {\"object\": \"Path/To/Object\"} or {\"template\": \"templates/File.json\"}, "
                "found " +
                    (node.IsObject() ? std::string("an object with neither or both") : node.TypeName()));
            return;
        }
        if (!OnlyKeys(node, ctx, {"object", "template"})) {
            return;
        }
        if (tmpl) {
            if (!tmpl->IsString()) {
                ctx.Error(*tmpl, "expected a template file name, found " + tmpl->TypeName());
                return;
            }
            ref = ctx.FindTemplate(*tmpl, tmpl->AsString());
            return;
        }
        // The object at this path may not have been built yet, so the lookup is left to a fixup.
        // The pointer records where the path stands in the document.
        Fixup fixup;
        if (!ReadPathText(*object, ctx, fixup.path)) {
            return;
        }
        fixup.pointer = object->Pointer();
        // A Locator is kept instead of the value's address: it computes the slot from the owning
        // component when the fixup is applied.
        fixup.slot = where;
        // The dynamic_cast stores null if the target turns out not to be a GameObject.
        fixup.set = [](void* slot, Object* target) {
            *static_cast<Ref<GameObject>*>(slot) = dynamic_cast<GameObject*>(target);
        };
        ctx.AddFixup(std::move(fixup));
    }
    Value Get(const void* value) const override {
        return ReferenceValue(static_cast<const Ref<GameObject>*>(value)->Get());
    }
    bool HasReferences() const override { return true; }
    void Remap(void* value, const runtime::CopyMap& map) const override {
        auto& ref = *static_cast<Ref<GameObject>*>(value);
        // Only a target that was itself copied is replaced. A reference to an object outside the
        // copied group finds no entry in the map and keeps pointing to the original.
        if (GameObject* target = ref.Get()) {
            if (Object* copy = map.Find(target)) {
                ref = dynamic_cast<GameObject*>(copy);
            }
        }
    }
};

// A designer-bound event, read from an array of binding objects. Its targets are component
// references inside the event's vector, which is why the fixups below address them by index.
class EventKind final : public FieldKind {
public:
    EventKind() : FieldKind("event") {}
    void Read(const Node& node, void* value, ReadContext& ctx, const Locator& where) const override {
        auto& event = *static_cast<BoundEvent*>(value);
        // Bindings are appended while reading, so without this a second read would add to the
        // bindings of the first.
        event.Clear();
        if (!node.IsArray()) {
            ctx.Error(node,
                      "expected an array of bindings {\"object\", \"component\", \"method\"[, "
                      "\"argument\"]}, found " +
                          node.TypeName());
            return;
        }
        // Each entry is read on its own: one with errors is reported and left out, and the others
        // are still added.
        for (size_t i = 0; i < node.Size(); ++i) {
            ReadBinding(node.At(i), event, ctx, where);
        }
    }
    // The value of an event is its number of bindings, not their content.
    Value Get(const void* value) const override {
        return Value::Int(static_cast<int64_t>(static_cast<const BoundEvent*>(value)->Size()));
    }
    bool HasReferences() const override { return true; }
    void Remap(void* value, const runtime::CopyMap& map) const override {
        for (Binding& b : static_cast<BoundEvent*>(value)->Bindings()) {
            // A published binding has no stored target, so it is skipped here and goes on finding
            // its manager when the event fires.
            if (Component* target = b.target.Get()) {
                if (Object* copy = map.Find(target)) {
                    b.target = dynamic_cast<Component*>(copy);
                }
            }
        }
    }

private:
    // Works in three stages: collect the keys, check them against the class, then add the binding
    // if no error was reported on the way. Keys may come in any order, so checks that need two of
    // them wait until after the loop.
    static void ReadBinding(const Node& node, BoundEvent& event, ReadContext& ctx, const Locator& where) {
        if (!node.IsObject()) {
            ctx.Error(node,
                      "expected a binding {\"object\", \"component\", \"method\"[, \"argument\"]}, found " +
                          node.TypeName());
            return;
        }
        // The count serves two ends: it holds back "missing" messages that an earlier error
        // already explains, and at the end it decides whether the binding is kept.
        const size_t errorsBefore = ctx.ErrorCount();
        Binding binding;
        const ClassInfo* info = nullptr;
        std::optional<Node> argument;
        bool sawObject = false;
        bool sawMethod = false;
        std::optional<Node> published;
        node.ForEachMember([&](const std::string& key, const Node& child) {
            if (key == "object") {
                // Stays false for a malformed path as well as for an absent one; the error count
                // tells the two apart below.
                sawObject = ReadPathText(child, ctx, binding.path);
            } else if (key == "published") {
                // Only true has a meaning here. False is refused, since leaving the key out
                // already says that.
                if (!child.IsBool() || !child.AsBool()) {
                    ctx.Error(child, "expected true (the class's published manager), found " +
                                         (child.IsBool() ? std::string("false") : child.TypeName()));
                    return;
                }
                published = child;
            } else if (key == "component") {
                if (!child.IsString()) {
                    ctx.Error(child, "expected a class name, found " + child.TypeName());
                    return;
                }
                binding.className = child.AsString();
                info = ctx.GetRegistry().FindClass(binding.className);
                if (info == nullptr) {
                    ctx.Error(child,
                              "unknown class '" + binding.className + "'" +
                                  runtime::DidYouMean(binding.className, ctx.GetRegistry().ClassNames()));
                }
            } else if (key == "method") {
                // Only the presence is noted, because the class needed to look the method up may
                // come later in the object.
                sawMethod = true;
            } else if (key == "argument") {
                argument = child;
            } else {
                ctx.Error(child, "unknown key '" + key +
                                     "'; a binding has \"object\" (or \"published\"), \"component\", "
                                     "\"method\" and \"argument\"");
            }
        });
        if (sawObject && published) {
            ctx.Error(*published, "a binding names its target by \"object\" or by \"published\", not both");
        }
        // Given "object": 5, the path error has already raised the count, so the key is not also
        // called missing.
        if (!sawObject && !published && ctx.ErrorCount() == errorsBefore) {
            ctx.Error(node, "missing \"object\" (the path of the target object)");
        }
        if (published && info != nullptr) {
            const StaticFieldInfo* instance = info->FindStatic("instance");
            // A class-wide field has componentIn only if its type is a reference to a component
            // class, so an 'instance' of another type, such as an int, is refused here.
            if (instance == nullptr || !instance->componentIn) {
                ctx.Error(*published,
                          "class " + info->name + " publishes no manager (it has no class-wide 'instance')");
            } else {
                binding.published = instance;
                // There is no object path for a published target, so this text stands in for it in
                // log lines. For a class Shop it reads "Shop.instance".
                binding.path = info->name + ".instance";
            }
        }
        if (binding.className.empty() && ctx.ErrorCount() == errorsBefore) {
            ctx.Error(node, "missing \"component\" (the class of the target component)");
        }
        if (!sawMethod) {
            ctx.Error(node, "missing \"method\"");
        }
        // Without a known class there is nothing to look the method up in, and the unknown or
        // missing class has been reported already.
        if (info != nullptr && sawMethod) {
            // Dereferencing is valid because sawMethod means the key was seen.
            const Node method = *node.Find("method");
            if (!method.IsString()) {
                ctx.Error(method, "expected a method name, found " + method.TypeName());
            } else if ((binding.method = info->FindMethod(method.AsString())) == nullptr) {
                ctx.Error(method, "class " + info->name + " has no public method '" + method.AsString() +
                                      "'" + info->MethodListHint(method.AsString()));
            } else if (!binding.method->Bindable()) {
                ctx.Error(method, "method " + info->name + "." + binding.method->name + " takes " +
                                      std::to_string(binding.method->params.size()) +
                                      " arguments; an event binding calls methods of no or one argument");
            } else if (argument) {
                std::string problem;
                // Converted to the method's parameter type at load time, so a wrong type is
                // reported at its place in the document and not when the event fires.
                auto arg = ArgFromNode(*argument, binding.method->SingleArg(), problem);
                if (!arg) {
                    ctx.Error(*argument, problem);
                } else {
                    binding.argument = std::move(*arg);
                }
            } else if (binding.method->SingleArg() != ArgType::None) {
                ctx.Error(node, "method " + info->name + "." + binding.method->name + " takes " +
                                    ArgTypeName(binding.method->SingleArg()) + "; add \"argument\"");
            }
        }
        // Any error since the start drops the whole binding, so an event holds no half-read ones.
        if (ctx.ErrorCount() != errorsBefore) {
            return;
        }
        if (binding.published != nullptr) {
            event.Add(std::move(binding));  // found when the event fires
            return;
        }
        // Taken before Add, so it is the position the binding will get in the event, not its
        // position in the array: if entry 0 was dropped, entry 1 has index 0.
        const size_t index = event.Size();
        Fixup fixup;
        fixup.pointer = node.Find("object")->Pointer();
        fixup.path = binding.path;
        fixup.className = binding.className;
        // Add may move the vector's elements to new memory, so the address of target is computed
        // when the fixup is applied. Until then, bindings must not be removed or reordered, or the
        // index would point to another one.
        fixup.slot = [where, index](Component& c) -> void* {
            return &static_cast<BoundEvent*>(where(c))->Bindings()[index].target;
        };
        fixup.set = [](void* slot, Object* target) {
            *static_cast<Ref<Component>*>(slot) = dynamic_cast<Component*>(target);
        };
        ctx.AddFixup(std::move(fixup));
        event.Add(std::move(binding));
    }
};
}  // namespace

// Gives the path for an object and the description for a component. A null target, or an object of
// neither type, gives an empty Value.
Value ReferenceValue(const runtime::Object* target) {
    if (target == nullptr) {
        return Value{};
    }
    if (const auto* object = dynamic_cast<const GameObject*>(target)) {
        return Value::String(object->Path());
    }
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        return Value::String(component->Describe());
    }
    return Value{};
}

// Shared reader for fields that hold a component. `fits` says whether the field can hold a given
// component, and `set` stores it. The template form uses `value` directly, the scene form uses
// `where` through a fixup. On null or an error the slot is not touched, so a caller that wants an
// empty reference must clear it first.
void ReadComponentReference(const Node& node, void* value, ReadContext& ctx, const Locator& where,
                            const std::string& kindName, std::function<bool(const Component&)> fits,
                            std::function<void(void* slot, Object* target)> set) {
    if (node.IsNull()) {
        return;
    }
    const auto object = node.Find("object");
    const auto tmpl = node.Find("template");
    const auto component = node.Find("component");
    // "component" is required in both forms, since an object or a template root can carry several
    // components.
    if (!node.IsObject() || object.has_value() == tmpl.has_value() || !component) {
        ctx.Error(node, "expected {\"object\": \"Path/To/Object\", \"component\": \"Class\"} (" + kindName +
                            "), found " + node.TypeName());
        return;
    }
    if (!OnlyKeys(node, ctx, {"object", "template", "component"})) {
        return;
    }
    if (!component->IsString()) {
        ctx.Error(*component, "expected a class name, found " + component->TypeName());
        return;
    }
    const std::string& className = component->AsString();
    if (ctx.GetRegistry().FindClass(className) == nullptr) {
        ctx.Error(*component, "unknown class '" + className + "'" +
                                  runtime::DidYouMean(className, ctx.GetRegistry().ClassNames()));
        return;
    }
    if (tmpl) {
        if (!tmpl->IsString()) {
            ctx.Error(*tmpl, "expected a template file name, found " + tmpl->TypeName());
            return;
        }
        // A null root ends the read without another message here.
        GameObject* root = ctx.FindTemplate(*tmpl, tmpl->AsString());
        if (root == nullptr) {
            return;
        }
        for (const auto& c : root->Components()) {
            // Matches the exact class name, so a component of a derived class with its own name
            // does not count. The first match decides: if it does not fit, later components of
            // that class are not tried.
            if (c->ClassName() == className) {
                if (!fits(*c)) {
                    ctx.Error(*component, "a " + className + " cannot be held by a " + kindName);
                    return;
                }
                set(value, c.get());
                return;
            }
        }
        ctx.Error(*component,
                  "template " + tmpl->AsString() + " has no " + className + " on its root object");
        return;
    }
    Fixup fixup;
    if (!ReadPathText(*object, ctx, fixup.path)) {
        return;
    }
    fixup.pointer = object->Pointer();
    fixup.className = className;
    fixup.slot = where;
    // The component is not known yet, so the fit test travels with the fixup. It gives an empty
    // string for a component that fits and the error text otherwise. The strings are captured by
    // copy because the node and the parameters are gone by the time it runs; `fits` can be moved
    // because the template branch, its other user, has returned.
    fixup.check = [fits = std::move(fits), className, kindName](const Component& c) -> std::string {
        return fits(c) ? std::string() : "a " + className + " cannot be held by a " + kindName;
    };
    fixup.set = std::move(set);
    ctx.AddFixup(std::move(fixup));
}

void RegisterBuiltinKinds(Registry& registry) {
    registry.AddKind<bool>(std::make_unique<BoolKind>());
    // The names given here appear in error messages, for example "does not fit in int32".
    registry.AddKind<int32_t>(std::make_unique<IntegerKind<int32_t>>("int32"));
    registry.AddKind<uint32_t>(std::make_unique<IntegerKind<uint32_t>>("uint32"));
    registry.AddKind<float>(std::make_unique<FloatKind>());
    registry.AddKind<std::string>(std::make_unique<StringKind>());
    // The accessor lambdas capture nothing, so they convert to the plain function pointer that
    // FloatsKind stores. Their last branch takes any remaining index, so the order of the tests is
    // the order of elements in the array.
    registry.AddKind<runtime::Vector2>(std::make_unique<FloatsKind<runtime::Vector2, 2>>(
        "Vector2", 2, [](runtime::Vector2& v, size_t i) -> float& { return i == 0 ? v.x : v.y; }));
    registry.AddKind<runtime::Vector3>(std::make_unique<FloatsKind<runtime::Vector3, 3>>(
        "Vector3", 3, [](runtime::Vector3& v, size_t i) -> float& {
            return i == 0 ? v.x : i == 1 ? v.y : v.z;
        }));
    registry.AddKind<runtime::Vector4>(std::make_unique<FloatsKind<runtime::Vector4, 4>>(
        "Vector4", 4, [](runtime::Vector4& v, size_t i) -> float& {
            return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w;
        }));
    // A minimum of 3 out of 4 is what makes alpha optional; the vectors pass their full size.
    registry.AddKind<runtime::Color>(std::make_unique<FloatsKind<runtime::Color, 4>>(
        "Color", 3, [](runtime::Color& c, size_t i) -> float& {
            return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
        }));
    registry.AddKind<Ref<GameObject>>(std::make_unique<ObjectRefKind>());
    registry.AddKind<BoundEvent>(std::make_unique<EventKind>());
}

}  // namespace sorvi::reflect
