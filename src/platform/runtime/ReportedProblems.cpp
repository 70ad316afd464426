/*
 * Remembers the keys of written problems in a list searched linearly; a key in it silences further
 * reports until it is forgotten.
 */
#include "platform/runtime/ReportedProblems.h"

#include <algorithm>

namespace sorvi::runtime {

bool ReportedProblems::Report(Log& log, std::string_view key, std::string line) {
    if (Has(key)) {
        return false;
    }
    mKeys.emplace_back(key);
    log.Error(std::move(line));
    return true;
}

bool ReportedProblems::Report(Log& log, std::string line) {
    // Copied before line is moved, so that the key does not depend on the moved-from string.
    const std::string key = line;
    return Report(log, key, std::move(line));
}

bool ReportedProblems::Has(std::string_view key) const {
    return std::find(mKeys.begin(), mKeys.end(), key) != mKeys.end();
}

void ReportedProblems::Forget(std::string_view key) {
    std::erase_if(mKeys, [&](const std::string& k) { return k == key; });
}

}  // namespace sorvi::runtime
