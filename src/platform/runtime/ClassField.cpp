#include "platform/runtime/ClassField.h"

#include <vector>

namespace sorvi::runtime {

namespace {
// Constructed on first use so that fields registering during static initialisation find it ready.
// Filled before main and only read after, so threads share it without a lock.
std::vector<ClassFieldRegistry::Slot>& Slots() {
    static std::vector<ClassFieldRegistry::Slot> slots;
    return slots;
}
}  // namespace

size_t ClassFieldRegistry::Register(Slot slot) {
    Slots().push_back(slot);
    return Slots().size() - 1;
}

const ClassFieldRegistry::Slot& ClassFieldRegistry::At(size_t index) {
    return Slots()[index];
}

size_t ClassFieldRegistry::Count() {
    return Slots().size();
}

ClassFieldValues::~ClassFieldValues() {
    // Last made, first destroyed.
    for (size_t i = mValues.size(); i-- > 0;) {
        if (mValues[i] != nullptr) {
            ClassFieldRegistry::At(i).destroy(mValues[i]);
        }
    }
}

void* ClassFieldValues::Make(size_t slot) {
    if (slot >= mValues.size()) {
        mValues.resize(slot + 1, nullptr);
    }
    const ClassFieldRegistry::Slot& s = ClassFieldRegistry::At(slot);
    mValues[slot] = s.make(s.field);
    return mValues[slot];
}

}  // namespace sorvi::runtime
