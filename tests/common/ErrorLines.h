#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Log.h"

namespace sorvi::testing {

// Where a declaration was written, for the failure line. Not std::source_location: clang 14 cannot
// build it against this standard library; both compilers have these builtins.
struct CallSite {
    const char* file;
    int line;
};

// Watches the error lines of one log. A test that expects error lines declares them (Expect: exactly
// these, in this order, and no others since the last declaration); any error line still undeclared when
// the watch is checked (Check, or its destructor) fails the test. Lines cleared from the log count too:
// the watch keeps its own copy of every error line from the moment it is made (lines already in the log
// then included).
class ErrorLines {
public:
    explicit ErrorLines(runtime::Log& log) : mLines(std::make_shared<std::vector<std::string>>()) {
        for (const runtime::LogLine& line : log.Lines()) {
            if (line.kind == runtime::LogKind::Error) {
                mLines->push_back(line.text);
            }
        }
        log.AddSink([lines = mLines](const runtime::LogLine& line) {
            if (line.kind == runtime::LogKind::Error) {
                lines->push_back(line.text);
            }
        });
    }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    ~ErrorLines() { Check(); }

    // The error lines not yet declared, which are declared by this call.
    std::vector<std::string> Take() { return std::exchange(*mLines, {}); }

    // Exactly `expected` (whole lines, in order) were written since the last declaration.
    void Expect(const std::vector<std::string>& expected,
                CallSite where = {__builtin_FILE(), __builtin_LINE()}) {
        const std::vector<std::string> actual = Take();
        if (actual != expected) {
            ADD_FAILURE_AT(where.file, where.line)
                << "error lines differ\n  expected:" << Listed(expected) << "\n  actual:" << Listed(actual);
        }
    }

    // As Expect, for lines whose wording around the part that matters is not the test's subject: as many
    // lines as `parts`, line i containing parts[i].
    void ExpectWith(const std::vector<std::string>& parts,
                    CallSite where = {__builtin_FILE(), __builtin_LINE()}) {
        const std::vector<std::string> actual = Take();
        bool same = actual.size() == parts.size();
        for (size_t i = 0; same && i < parts.size(); ++i) {
            same = actual[i].find(parts[i]) != std::string::npos;
        }
        if (!same) {
            ADD_FAILURE_AT(where.file, where.line)
                << "error lines differ\n  expected lines with:" << Listed(parts)
                << "\n  actual:" << Listed(actual);
        }
    }

    // No error line was written since the last declaration.
    void ExpectNone(CallSite where = {__builtin_FILE(), __builtin_LINE()}) { Expect({}, where); }

    // Fails the test once for the error lines still undeclared (and declares them).
    void Check() {
        if (const std::vector<std::string> left = Take(); !left.empty()) {
            ADD_FAILURE() << "unexpected error lines (declare them with Expect):" << Listed(left);
        }
    }

private:
    static std::string Listed(const std::vector<std::string>& lines) {
        if (lines.empty()) {
            return " (none)";
        }
        std::string out;
        for (const std::string& line : lines) {
            out += "\n    " + line;
        }
        return out;
    }

    std::shared_ptr<std::vector<std::string>> mLines;  // shared with the log's sink, which may outlive us
};

}  // namespace sorvi::testing
