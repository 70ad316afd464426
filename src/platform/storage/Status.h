#pragma once
#include <string>
#include <utility>

namespace sorvi::storage {

// The outcome of a storage operation: success, or a sentence saying what went wrong (ready for a log
// line). Storage never throws.
struct Status {
    std::string error;  // empty on success

    static Status Success() { return {}; }
    static Status Failure(std::string message) { return Status{std::move(message)}; }
    bool Ok() const { return error.empty(); }
};

}  // namespace sorvi::storage
