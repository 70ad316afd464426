/*
 * Turns an index outside a list into one error line and a false result, which tells the caller to
 * skip the operation.
 */
#include "platform/runtime/CheckedIndex.h"

namespace sorvi::runtime {

std::string IndexProblem(std::string_view list, int64_t index, size_t length) {
    return "index " + std::to_string(index) + " is outside " + std::string(list) + " (length " +
           std::to_string(length) + ")";
}

bool CheckIndex(Log& log, std::string_view who, std::string_view list, int64_t index, size_t length,
                std::string_view fix) {
    // The sign is tested before the cast, which would turn -1 into the largest uint64_t. With
    // length 3, index 2 passes and 3 fails; with length 0 none passes.
    if (index >= 0 && static_cast<uint64_t>(index) < length) {
        return true;
    }
    std::string line = std::string(who) + " ignored: " + IndexProblem(list, index, length);
    if (!fix.empty()) {
        line += "; ";
        line += fix;
    }
    log.Error(std::move(line));
    return false;
}

}  // namespace sorvi::runtime
