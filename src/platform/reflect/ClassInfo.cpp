/*
 * Answers questions about one component class from its registered member lists: finds a field,
 * static or method by name, words the hint for a name it lacks, and duplicates a component field
 * by field. Copy and Remap are two steps in that order: Copy fills a fresh component through the
 * field kinds, then Remap redirects the references in it.
 */
#include "platform/reflect/ClassInfo.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/NearestName.h"

namespace sorvi::reflect {

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            // The pointer leads into the `fields` vector, so registering another field afterwards
            // may invalidate it.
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

namespace {
template <class Members>
std::string ListHint(const Members& members, std::string_view unknown) {
    runtime::NearestName nearest(unknown);
    std::string out;
    for (const auto& m : members) {
        // An empty `out` marks the first member, which gets the lead-in instead of a comma.
        out += (out.empty() ? "; it has: " : ", ") + m.name;
        nearest.Offer(m.name);
    }
    return (unknown.empty() ? std::string() : nearest.Hint()) + (out.empty() ? "; it has none" : out);
}
}  // namespace

std::string ClassInfo::MethodListHint(std::string_view unknown) const {
    return ListHint(methods, unknown);
}

std::string ClassInfo::FieldListHint(std::string_view unknown) const {
    return ListHint(fields, unknown);
}

std::string ClassInfo::StaticHint(std::string_view unknown) const {
    runtime::NearestName nearest(unknown);
    for (const StaticFieldInfo& f : statics) {
        nearest.Offer(f.name);
    }
    return nearest.Hint();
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
    // Relies on NoteReferences having been called for a class with a reference field; without it
    // the references in a copy keep their old targets.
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
