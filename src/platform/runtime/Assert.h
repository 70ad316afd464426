#pragma once
#include <stdexcept>
#include <string>

namespace sorvi::runtime {

// Programmer errors (a null Ref dereferenced, an index out of range in platform code) are checked in
// every build. A failed check calls the assert hook, which writes one line: by default to standard
// error; the test programs install one that fails the running test. When the hook returns, the failed
// operation throws ProgrammerError instead of going on into undefined behaviour; the callback guard
// around the game code that made the mistake writes it as that callback's failure, and the frame goes
// on. Designer errors (bad data) are not asserts: they are log lines and safe no-ops.
struct AssertInfo {
    const char* check;    // the condition that failed, as written
    const char* message;  // what went wrong, for a person
    const char* file;
    int line;
};

using AssertHook = void (*)(const AssertInfo& info);

// Replaces the hook for the whole process and returns the previous one (nullptr restores the
// default). Meant to be set once at program start, before any Engine runs; reading it is thread-safe.
AssertHook SetAssertHook(AssertHook hook);

// "<file>:<line>: <message> (<check>)": the line every hook is given to write.
std::string AssertText(const AssertInfo& info);

class ProgrammerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Calls the hook, then throws ProgrammerError.
[[noreturn]] void AssertFailed(const AssertInfo& info);

}  // namespace sorvi::runtime

#define SORVI_ASSERT(check, message)                                               \
    do {                                                                           \
        if (!(check)) [[unlikely]] {                                               \
            ::sorvi::runtime::AssertFailed({#check, message, __FILE__, __LINE__}); \
        }                                                                          \
    } while (false)
