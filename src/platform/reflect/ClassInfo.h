#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldKind.h"
#include "platform/reflect/Method.h"
#include "platform/runtime/ComponentType.h"

namespace sorvi::reflect {

struct FieldInfo {
    std::string name;
    const FieldKind* kind = nullptr;
    Locator access;  // the field inside a component of the class
};

// A class-wide field (runtime::ClassField) the scenario runner may read.
struct StaticFieldInfo {
    std::string name;
    const FieldKind* kind = nullptr;
    std::function<void*(runtime::Engine&)> valueIn;  // the field's value in an Engine
    // For a field holding a component reference (a manager's `instance`): the component it holds in
    // an Engine, or null. Empty for other fields.
    std::function<runtime::Component*(runtime::Engine&)> componentIn;
    const void* field = nullptr;  // the runtime::ClassField itself (ClassFieldRegistry::Slot::field)
};

// What data files and scenarios may do with one component class: make it, read and write its
// designer fields, call its public methods, click it.
class ClassInfo {
public:
    std::string name;
    const runtime::ComponentType* type = nullptr;
    std::function<std::unique_ptr<runtime::Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<StaticFieldInfo> statics;
    std::deque<MethodInfo> methods;  // a deque: bindings keep pointers to these
    // Set for widgets a player can press (a button): returns whether the press was taken.
    std::function<bool(runtime::Component&)> click;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const StaticFieldInfo* FindStatic(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // "; it has: A, B, C" (or "; it has none"), for messages about an unknown method or field; given the
    // unknown name, led by " (did you mean B?)" when one is near.
    std::string MethodListHint(std::string_view unknown = {}) const;
    std::string FieldListHint(std::string_view unknown = {}) const;
    // " (did you mean B?)" for an unknown class-wide field, or empty.
    std::string StaticHint(std::string_view unknown) const;
    bool HasReferences() const { return mHasReferences; }
    void NoteReferences() { mHasReferences = true; }

    // A copy of `original` (a component of this class): a fresh component, as `make` gives it, with
    // every registered field assigned from the original. So a copy carries exactly the designer
    // fields, and everything else (run-time state) starts as in a new component. The enabled flag
    // is the caller's to carry. Null for a class without `make`.
    std::unique_ptr<runtime::Component> Copy(const runtime::Component& original) const;
    // Points every reference field of a fresh copy that leads into the copied tree at the copy.
    void Remap(runtime::Component& copy, const runtime::CopyMap& map) const;

private:
    bool mHasReferences = false;
};

}  // namespace sorvi::reflect
