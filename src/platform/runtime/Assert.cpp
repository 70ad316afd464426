#include "platform/runtime/Assert.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace sorvi::runtime {

namespace {
void WriteToStandardError(const AssertInfo& info) {
    const std::string line = "sorvi: programmer error: " + AssertText(info) + "\n";
    std::fputs(line.c_str(), stderr);
}

// The process-wide hook: asserts fire where no Engine is at hand (a Ref knows none).
std::atomic<AssertHook> gHook{&WriteToStandardError};
}  // namespace

AssertHook SetAssertHook(AssertHook hook) {
    return gHook.exchange(hook != nullptr ? hook : &WriteToStandardError);
}

std::string AssertText(const AssertInfo& info) {
    return std::string(info.file) + ":" + std::to_string(info.line) + ": " + info.message + " (" +
           info.check + ")";
}

void AssertFailed(const AssertInfo& info) {
    gHook.load()(info);
    throw ProgrammerError(std::string("programmer error: ") + info.message);
}

}  // namespace sorvi::runtime
