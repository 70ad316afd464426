#include "platform/reflect/ClassInfo.h"

#include "platform/runtime/Component.h"

namespace sorvi::reflect {

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const StaticFieldInfo* ClassInfo::FindStatic(std::string_view fieldName) const {
    for (const StaticFieldInfo& f : statics) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods) {
        if (m.name == methodName) {
            return &m;
        }
    }
    return nullptr;
}

std::string ClassInfo::MethodListHint() const {
    std::string out;
    for (const MethodInfo& m : methods) {
        out += (out.empty() ? "; it has: " : ", ") + m.name;
    }
    return out.empty() ? "; it has none" : out;
}

std::string ClassInfo::FieldListHint() const {
    std::string out;
    for (const FieldInfo& f : fields) {
        out += (out.empty() ? "; it has: " : ", ") + f.name;
    }
    return out.empty() ? "; it has none" : out;
}

std::unique_ptr<runtime::Component> ClassInfo::Copy(const runtime::Component& original) const {
    if (!make) {
        return nullptr;
    }
    std::unique_ptr<runtime::Component> copy = make();
    // Locators find a field inside a mutable component; the original is only read.
    auto& from = const_cast<runtime::Component&>(original);
    for (const FieldInfo& f : fields) {
        f.kind->Copy(f.access(from), f.access(*copy));
    }
    return copy;
}

void ClassInfo::Remap(runtime::Component& copy, const runtime::CopyMap& map) const {
    if (!mHasReferences) {
        return;
    }
    for (const FieldInfo& f : fields) {
        if (f.kind->HasReferences()) {
            f.kind->Remap(f.access(copy), map);
        }
    }
}

}  // namespace sorvi::reflect
