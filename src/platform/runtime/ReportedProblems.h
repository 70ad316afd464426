#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Log.h"

namespace sorvi::runtime {

// The problems one object has already reported, so that a designer error met every frame (a missing
// reference read in Update, a bad value applied each step) writes one error line, not one a frame. Each
// problem has a key; a problem that went away is forgotten (Forget, Clear) and is reported again when it
// comes back. Held by the object that reports (one per object), never shared.
class ReportedProblems {
public:
    // Writes `line` as an error unless the problem `key` is already reported; true when it wrote.
    bool Report(Log& log, std::string_view key, std::string line);
    // As above, making the line only when it is written (for problems met every frame).
    template <class MakeLine>
    requires std::is_invocable_r_v<std::string, MakeLine&>
    bool Report(Log& log, std::string_view key, MakeLine&& makeLine) {
        return !Has(key) && Report(log, key, std::string(makeLine()));
    }
    // Report with the line as its own key.
    bool Report(Log& log, std::string line);
    bool Has(std::string_view key) const;
    void Forget(std::string_view key);
    void Clear() { mKeys.clear(); }

private:
    std::vector<std::string> mKeys;  // few per object: a list beats a set
};

}  // namespace sorvi::runtime
