#include "platform/runtime/ClassField.h"

#include <vector>

namespace sorvi::runtime {

namespace {
struct Entry {
    ClassFieldRegistry::ResetFn reset;
    void* field;
};

// Constructed on first use so that fields registering during static initialisation find it ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void ClassFieldRegistry::Register(ResetFn reset, void* field) { Entries().push_back({reset, field}); }

void ClassFieldRegistry::ResetAll() {
    for (const Entry& e : Entries()) {
        e.reset(e.field);
    }
}

}  // namespace sorvi::runtime
