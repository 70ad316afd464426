#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Assert.h"

namespace sorvi::testing {

// Every test program runs with an assert hook that fails the running test (TestMain.cpp). A test that
// provokes a programmer error on purpose holds an AssertTrap instead: while it lives, failed asserts
// of this thread are collected here rather than failing the test.
class AssertTrap {
public:
    AssertTrap();
    ~AssertTrap();
    AssertTrap(const AssertTrap&) = delete;
    AssertTrap& operator=(const AssertTrap&) = delete;

    // The messages of the asserts that failed, in order.
    const std::vector<std::string>& Messages() const { return mMessages; }

private:
    static void Record(const runtime::AssertInfo& info);

    std::vector<std::string> mMessages;
    AssertTrap* mOuter;
};

}  // namespace sorvi::testing
