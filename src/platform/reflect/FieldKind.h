#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/Node.h"
#include "platform/reflect/Value.h"
#include "platform/runtime/ComponentType.h"

namespace sorvi::reflect {

class ReadContext;

// Finds a value inside a component: the address of a field, or of an element inside a field.
using Locator = std::function<void*(runtime::Component&)>;

// How values of one C++ type are read from data, shown, compared and copied. The registry keeps one
// kind per C++ type; packages add kinds for their own types (Registry::AddKind) without touching these.
class FieldKind {
public:
    explicit FieldKind(std::string name) : mName(std::move(name)) {}
    virtual ~FieldKind() = default;
    FieldKind(const FieldKind&) = delete;
    FieldKind& operator=(const FieldKind&) = delete;

    // What data files call it in messages: "int32", "list of float", "Ease".
    const std::string& Name() const { return mName; }

    // Reads `node` into the value at `value`, or reports each problem through `ctx` (then the value is
    // unspecified but valid). References that need the finished object tree are handed to `ctx` as
    // fixups; `where` finds the value again inside the owning component (empty when the kind has no
    // references).
    virtual void Read(const Node& node, void* value, ReadContext& ctx, const Locator& where) const = 0;
    // The value for printing and comparing.
    virtual Value Get(const void* value) const = 0;
    // The names a kind written by name accepts (enumerations, flags), in declared order; empty for
    // other kinds.
    virtual std::vector<std::string> Names() const { return {}; }
    // Kinds holding references to objects or components say so; Remap then points those that lead
    // into a copied tree at the copy.
    virtual bool HasReferences() const { return false; }
    virtual void Remap(void* /*value*/, const runtime::CopyMap& /*map*/) const {}
    // Assigns the value at `from` to the one at `to` (both of this kind's C++ type): how a copy of a
    // component gets its designer fields. The registry sets it when the kind is added.
    void Copy(const void* from, void* to) const { mCopy(from, to); }

private:
    friend class Registry;
    std::string mName;
    void (*mCopy)(const void* from, void* to) = nullptr;
};

}  // namespace sorvi::reflect
