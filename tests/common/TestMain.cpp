// The main of every test program: a programmer error (a failed assert) anywhere fails the running test.
#include <gtest/gtest.h>

#include "common/AssertTrap.h"

namespace sorvi::testing {

namespace {
thread_local AssertTrap* tTrap = nullptr;

void FailTheTest(const runtime::AssertInfo& info) {
    ADD_FAILURE() << "programmer error: " << runtime::AssertText(info);
}
}  // namespace

AssertTrap::AssertTrap() : mOuter(tTrap) {
    tTrap = this;
    runtime::SetAssertHook(&Record);
}

AssertTrap::~AssertTrap() {
    tTrap = mOuter;
    if (mOuter == nullptr) {
        runtime::SetAssertHook(&FailTheTest);
    }
}

void AssertTrap::Record(const runtime::AssertInfo& info) {
    if (tTrap == nullptr) {
        FailTheTest(info);  // another thread's assert while a trap is set on this one
        return;
    }
    tTrap->mMessages.emplace_back(info.message);
}

}  // namespace sorvi::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    sorvi::runtime::SetAssertHook(&sorvi::testing::FailTheTest);
    return RUN_ALL_TESTS();
}
