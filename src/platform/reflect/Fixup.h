#pragma once
#include <functional>
#include <string>

#include "platform/reflect/FieldKind.h"
#include "platform/runtime/Object.h"

namespace sorvi::reflect {

// A reference read from data, resolved once the object tree it names exists: "the object at `path`"
// or "its component of class `className`".
struct Fixup {
    std::string pointer;    // where the reference was written, for messages
    std::string path;       // object path from the root of the file ("Canvas/Btn_Senjata")
    std::string className;  // empty: the object itself
    Locator slot;           // where the handle lives inside the owning component
    // Checks that a component fits the handle; returns "" or the problem.
    std::function<std::string(const runtime::Component&)> check;
    // Stores the target (a GameObject, or a Component of `className`) in the handle at `slot`.
    std::function<void(void* slot, runtime::Object* target)> set;
    int ownerObject = -1;     // index in the object tree being read
    int ownerComponent = -1;  // index among that object's data components
};

}  // namespace sorvi::reflect
